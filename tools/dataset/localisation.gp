# Plots the interaural time and level differences of every loudspeaker (head to the front) from
# the generator's localisation.csv. Call: gnuplot -e "csv='IN'; png='OUT'" localisation.gp
set terminal pngcairo size 1000,520 font "Sans,10"
set output png
set datafile separator ","
set key autotitle columnhead
set title "Interaural differences of the data set's direct parts (positive: left ear)"
set style data histograms
set style histogram clustered gap 1
set style fill solid 0.8 border -1
set boxwidth 0.9
set ylabel "ITD (ms)"
set y2label "ILD (dB)"
set yrange [-1:1]
set y2range [-20:20]
set ytics nomirror
set y2tics
set grid ytics
set xtics rotate by -45
plot csv using 4:xtic(1) title "ITD (ms)" axes x1y1 lc rgb "#3465a4", \
     ""  using 6 title "ILD, first 2.5 ms (dB)" axes x1y2 lc rgb "#cc6633", \
     ""  using 5 title "ILD, whole direct part with early reflections (dB)" axes x1y2 lc rgb "#e9b96e"
