# Plots the third-octave response of every loudspeaker through the engine from the table of
# ovra_dataset_response, one panel per ear. Call: gnuplot -e "csv='IN'; png='OUT'" response.gp
set terminal pngcairo size 1100,820 font "Sans,10"
set output png
set datafile separator ","
# Twelve distinct colours, one per loudspeaker of the 7.1.4 setup.
colours = "#1f77b4 #ff7f0e #2ca02c #d62728 #9467bd #8c564b #e377c2 #7f7f7f #bcbd22 #17becf #000000 #f0c000"
do for [i=1:12] { set linetype i lc rgb word(colours, i) lw 1.5 pt 7 ps 0.5 }
set linetype cycle 12
set logscale x
set xrange [20:20000]
set yrange [-30:12]
set xtics ("31.5" 31.5, "63" 63, "125" 125, "250" 250, "500" 500, "1k" 1000, "2k" 2000, "4k" 4000, "8k" 8000, "16k" 16000)
set ytics 6
set grid xtics ytics
set key outside right top title "loudspeaker" font ",9"
set xlabel "third-octave band (Hz)"
set ylabel "level (dB re C at 1 kHz)"
set multiplot layout 2,1 title "The data set through the engine, head to the front, headphone model \"Flat\""
set title "left ear"
plot for [i=2:*:2] csv using 1:i with linespoints title columnhead(i)[1:strstrt(columnhead(i), " ")-1]
set title "right ear"
plot for [i=3:*:2] csv using 1:i with linespoints title columnhead(i)[1:strstrt(columnhead(i), " ")-1]
unset multiplot
