#pragma once

#include <array>
#include <vector>

// The virtual listening room: a rectangular control room whose early reflections come from the
// image sources of the DSP library's shoebox model. Coordinates in metres from the room's centre:
// x to the front (toward the loudspeakers' wall), y to the right, z up.
namespace voskar::dataset {

struct RoomSpec {
    std::array<float, 3> dimensionsM;      // length (x), width (y), height (z)
    std::array<float, 3> listenerM;        // the listener's head, from the room's centre
    float loudspeakerDistanceM;            // every loudspeaker at this distance from the head
    std::array<double, 6> wallReflectance; // pressure factor of the walls of surface types 1 to 6
    int maxOrder;                          // reflections per image source, at most
};

// One early reflection as the listener's head receives it.
struct Reflection {
    float azimuthDeg;    // world direction from the head, positive to the right
    float elevationDeg;  // positive up
    double delaySeconds; // after the direct sound
    double gain;         // relative to the direct sound: wall factors and the longer path
    int order;           // number of walls on the way
};

class ControlRoom final {
public:
    explicit ControlRoom(RoomSpec spec);

    // The reflections of a loudspeaker at that world direction, nearest first.
    std::vector<Reflection> reflections(float azimuthDeg, float elevationDeg) const;

private:
    RoomSpec spec_;
};

} // namespace voskar::dataset
