/*
 * Synthesises the game's sounds in code instead of reading audio files. Small helpers each lay one
 * kind of noise or tone into a Synth, and AddSounds combines them into recipes registered with the
 * bank, by exact clip name or by family. A recipe runs with a Synth that knows its clip's length,
 * so many recipes place their parts relative to seconds(). Times and lengths are in seconds and
 * pitches in hertz.
 */
#include "scenes/Sounds.h"

#include <cmath>

#include "engine/audio/SoundBank.h"

namespace pet {

using engine::Synth;
using engine::Wave;

namespace {

// Equal temperament: 12 semitones double the frequency, and negative steps go down. Note(0) is 440
// Hz, Note(3) about 523 Hz (C5) and Note(-9) about 262 Hz (C4).
float Note(int semitonesFromA4) { return 440.0f * std::pow(2.0f, static_cast<float>(semitonesFromA4) / 12.0f); }

// A thud: the pitch sinks to 60% of its start, so 140 Hz ends at 84 Hz, while a burst of noise a
// third as long gives the knock at the front.
void Clunk(Synth& s, float at, float hz, float level) {
    s.Tone({.start = at,
            .length = 0.18f,
            .hz = hz,
            .hzEnd = hz * 0.6f,
            .level = level,
            .wave = Wave::Sine,
            .attack = 0.002f,
            .release = 0.15f});
    s.Noise(
        {.start = at, .length = 0.06f, .level = level * 0.6f, .brightness = 0.3f, .attack = 0.001f, .release = 0.05f});
}

void Clank(Synth& s, float at, float level) {  // metal: inharmonic partials dying away
    // Dividing by the frequency makes the higher partials quieter: at level 1 the lowest gets
    // about 0.57 and the highest about 0.12.
    for (float hz : {523.0f, 1187.0f, 1729.0f, 2410.0f}) s.Pluck(at, hz, level * 300 / hz, 0.12f, Wave::Sine);
    s.Noise(
        {.start = at, .length = 0.03f, .level = level * 0.5f, .brightness = 0.6f, .attack = 0.001f, .release = 0.02f});
}

// A sawtooth gliding between two pitches, upwards or downwards. The length must be positive, which
// callers that subtract from the clip length have to see to.
void Creak(Synth& s, float at, float length, float from, float to, float level) {
    s.Tone({.start = at,
            .length = length,
            .hz = from,
            .hzEnd = to,
            .level = level,
            .wave = Wave::Saw,
            .attack = 0.08f,
            .release = 0.15f,
            .vibrato = 0.6f});
}

// A tick of 12 ms. The attack and release are fractions of a millisecond and 8 ms, so that both
// fit inside it.
void Click(Synth& s, float at, float level) {
    s.Tone({.start = at,
            .length = 0.012f,
            .hz = 1900,
            .hzEnd = 1500,
            .level = level,
            .wave = Wave::Square,
            .attack = 0.0005f,
            .release = 0.008f});
    s.Noise({.start = at,
             .length = 0.01f,
             .level = level * 0.5f,
             .brightness = 0.9f,
             .attack = 0.0005f,
             .release = 0.008f});
}

// Running water: bright noise with drops (short rising blips) scattered over it.
void Water(Synth& s, float brightness, float drops) {
    float len = s.seconds();
    s.Noise({.start = 0, .length = len, .level = 0.5f, .brightness = brightness, .attack = 0.05f, .release = 0.05f});
    // The drops parameter is a rate per second, rounded down to whole drops: 1.5 seconds at 14
    // gives 21. A clip too short for one drop has only the noise.
    int count = static_cast<int>(len * drops);
    for (int i = 0; i < count; ++i) {
        // With Random() between 0 and 1, a drop starts somewhere in the clip at 500 to 1400 Hz and
        // rises to 1.6 times that.
        float at = s.Random() * len, hz = 500 + 900 * s.Random();
        s.Tone({.start = at,
                .length = 0.04f,
                .hz = hz,
                .hzEnd = hz * 1.6f,
                .level = 0.25f,
                .wave = Wave::Sine,
                .attack = 0.003f,
                .release = 0.03f});
    }
}

// A bell-like note: the two upper partials are weaker and shorter than the fundamental, and the
// first of them lies just off the exact octave, which keeps the tone from sounding like a plain
// organ pipe.
void Chime(Synth& s, float at, float hz, float level) {
    s.Pluck(at, hz, level, 0.35f, Wave::Sine);
    s.Pluck(at, hz * 2.01f, level * 0.4f, 0.2f, Wave::Sine);
    s.Pluck(at, hz * 3.0f, level * 0.15f, 0.1f, Wave::Sine);
}

void Scratch(Synth& s, float every, float brightness) {
    for (float at = 0; at < s.seconds(); at += every)
        s.Noise({.start = at,
                 .length = every * 0.6f,
                 .level = 0.6f + 0.4f * s.Random(),
                 .brightness = brightness,
                 .attack = 0.01f,
                 .release = 0.05f});
}

void Meow(Synth& s) {
    float len = s.seconds();
    // A rise and a fall of the voice, its overtones shaped like an open then closing mouth.
    s.Tone({.start = 0,
            .length = len * 0.45f,
            .hz = 520,
            .hzEnd = 820,
            .level = 0.6f,
            .wave = Wave::Triangle,
            .attack = 0.05f,
            .release = 0.02f,
            .vibrato = 0.3f});
    // Starts at the moment and the pitch where the rise ended, 45% into the clip and 820 Hz, so
    // the voice turns without a jump. Change both tones together.
    s.Tone({.start = len * 0.45f,
            .length = len * 0.55f,
            .hz = 820,
            .hzEnd = 430,
            .level = 0.6f,
            .wave = Wave::Triangle,
            .attack = 0.02f,
            .release = 0.2f,
            .vibrato = 0.3f});
    // The overtone runs an octave above the voice, 1040 to 1640 Hz against 520 to 820, and has to
    // keep the same split and vibrato to sound like part of it.
    s.Tone({.start = 0,
            .length = len * 0.45f,
            .hz = 1040,
            .hzEnd = 1640,
            .level = 0.25f,
            .wave = Wave::Sine,
            .attack = 0.05f,
            .release = 0.02f,
            .vibrato = 0.3f});
    s.Tone({.start = len * 0.45f,
            .length = len * 0.55f,
            .hz = 1640,
            .hzEnd = 860,
            .level = 0.2f,
            .wave = Wave::Sine,
            .attack = 0.02f,
            .release = 0.2f,
            .vibrato = 0.3f});
}

void Purr(Synth& s) {
    s.Tone({.start = 0,
            .length = s.seconds(),
            .hz = 55,
            .hzEnd = 55,
            .level = 0.7f,
            .wave = Wave::Saw,
            .attack = 0.2f,
            .release = 0.3f});
    s.Noise({.start = 0, .length = s.seconds(), .level = 0.4f, .brightness = 0.05f, .attack = 0.2f, .release = 0.3f});
    // Comes after both layers so that the rumble and the breath pulse together.
    s.Tremolo(24, 0.9f);
}

// The theme: 4-bar phrases of C, A minor, F and G at 120 beats a minute, a bass on the beat and
// a plucked tune on a pentatonic scale; 16 seconds of it, repeated to fill the clip (making
// the whole minute at once would stall the frame that first plays it).
void Theme(Synth& s) {
    // Semitones from A4, root first: -9, -5, -2 are C4, E4 and G4. The bass below takes its note
    // from the first column, so the order within a row matters.
    const int chords[4][3] = {{-9, -5, -2}, {-12, -9, -5}, {-16, -12, -9}, {-14, -10, -7}};  // C Am F G
    // C pentatonic from C5 up to E6. It has no F or B, so a randomly chosen note does not clash
    // harshly with the four chords.
    const int scale[] = {3, 5, 7, 10, 12, 15, 17, 19};
    const float beat = 0.5f;
    const float period = std::fmin(16.0f, s.seconds());
    int bar = 0;
    // A bar lasts 2 seconds and only whole bars are played: 16 seconds hold 8, twice through the
    // chords, and a 15 second clip holds 7. The small tolerance keeps rounding from dropping a
    // last bar that fits exactly.
    for (float at = 0; at + 4 * beat <= period + 1e-3f; at += 4 * beat, ++bar) {
        const int* chord = chords[bar % 4];
        for (int b = 0; b < 4; ++b) {
            // The root an octave down falls on the beat, and the full chord answers softly half a
            // beat later.
            s.Pluck(at + b * beat, Note(chord[0] - 12), 0.35f, 0.25f, Wave::Triangle);
            for (int k = 0; k < 3; ++k) s.Pluck(at + b * beat + 0.25f, Note(chord[k]), 0.08f, 0.18f, Wave::Sine);
        }
        // The tune rests every fourth bar.
        if (bar % 4 == 3) continue;
        // Eight slots of a quarter second fill the bar. Roughly three in ten stay empty, which
        // gives the tune its rhythm.
        for (int n = 0; n < 8; ++n) {
            if (s.Random() < 0.3f) continue;
            // The remainder keeps the index inside the eight entries even if Random() were to
            // return exactly 1. Both eights must follow the size of the scale.
            int step = scale[static_cast<int>(s.Random() * 8) % 8];
            s.Pluck(at + n * beat / 2, Note(step), 0.22f, 0.2f, Wave::Triangle);
        }
    }
    s.Repeat(period);
}

}  // namespace

// Names passed to Add must match the clip names the scenes use, extension included. Recipes that
// subtract a fixed time from seconds() count on the clip lengths given where the clips are made,
// so shortening a clip there can upset its recipe here.
void AddSounds(engine::SoundBank& bank) {
    // The named sounds of the sound table.
    bank.Add("Click.wav", [](Synth& s) { Click(s, 0, 1); }, 0.4f);
    bank.Add("DoorOpen.wav", [](Synth& s) {
        Click(s, 0, 0.8f);
        // For the 1.2 second clip the creak runs from 0.05 to 0.95 and the clunk lands at 0.98. A
        // clip of 0.3 seconds or less would leave the creak no length.
        Creak(s, 0.05f, s.seconds() - 0.3f, 180, 260, 0.5f);
        Clunk(s, s.seconds() - 0.22f, 140, 0.6f);
    });
    bank.Add("FridgeOpen.wav", [](Synth& s) {
        s.Noise({.start = 0,
                 .length = 0.12f,
                 .level = 1,
                 .brightness = 0.15f,
                 .attack = 0.002f,
                 .release = 0.1f});  // the seal lets go
        // The hum of the open fridge starts under the seal's puff and lasts exactly to the end of
        // the clip.
        s.Tone({.start = 0.05f,
                .length = s.seconds() - 0.05f,
                .hz = 118,
                .hzEnd = 120,
                .level = 0.35f,
                .wave = Wave::Sine,
                .attack = 0.1f,
                .release = 0.2f});
    });
    bank.Add("FridgeClose.wav", [](Synth& s) {
        Clunk(s, 0, 90, 1);
        s.Pluck(0.04f, 2500, 0.15f, 0.06f, Wave::Sine);  // bottles in the door
        s.Pluck(0.07f, 3150, 0.12f, 0.05f, Wave::Sine);
    });
    bank.Add("OvenOpen.wav", [](Synth& s) {
        // The hinge gives way to the clank 0.2 seconds before the end, at 0.5 in the 0.7 second
        // clip.
        Creak(s, 0, s.seconds() - 0.2f, 300, 200, 0.35f);
        Clank(s, s.seconds() - 0.2f, 0.8f);
    });
    bank.Add("OvenClose.wav", [](Synth& s) { Clank(s, 0, 1); });
    bank.Add("JuicerOpen.wav", [](Synth& s) {
        Click(s, 0, 0.8f);
        s.Tone({.start = 0.05f, .length = 0.2f, .hz = 700, .hzEnd = 1100, .level = 0.2f, .wave = Wave::Triangle});
    });
    bank.Add("JuicerClose.wav", [](Synth& s) {
        // The opening sound turned round: the tone falls instead of rising, and the click comes as
        // it ends.
        s.Tone({.start = 0, .length = 0.15f, .hz = 1000, .hzEnd = 650, .level = 0.2f, .wave = Wave::Triangle});
        Click(s, 0.15f, 1);
    });
    bank.Add("DustbinOpen.wav", [](Synth& s) {
        Click(s, 0, 0.7f);  // the pedal
        Clunk(s, 0.1f, 220, 0.5f);
    });
    bank.Add("DustbinClose.wav", [](Synth& s) { Clunk(s, 0, 160, 1); });
    bank.Add("Juice.wav", [](Synth& s) { Water(s, 0.12f, 14); });
    bank.Add("Water.wav", [](Synth& s) { Water(s, 0.3f, 10); });
    bank.Add("One.wav", [](Synth& s) { Chime(s, 0, Note(3), 1); }, 0.45f);
    // The first chime is the same as in "One.wav"; the second is a major third higher, about 659
    // Hz after 523.
    bank.Add("Two.wav", [](Synth& s) {
        Chime(s, 0, Note(3), 1);
        Chime(s, 0.25f, Note(7), 1);
    }, 0.45f);
    bank.Add("Digging.wav", [](Synth& s) { Scratch(s, 0.25f, 0.25f); });

    // The scenes' own sources.
    bank.Add("meow.wav", Meow, 0.45f);
    bank.Add("purr.wav", Purr, 0.35f);
    bank.Add(
        "gas_burner.wav",
        [](Synth& s) {
            s.Noise(
                {.start = 0, .length = s.seconds(), .level = 1, .brightness = 0.5f, .attack = 0.1f, .release = 0.1f});
        },
        0.2f);
    bank.Add(
        "exhaust_fan.wav",
        [](Synth& s) {
            // Equal start and end pitches hold the motor's note steady, with dull noise over it
            // for the moving air.
            s.Tone({.start = 0,
                    .length = s.seconds(),
                    .hz = 110,
                    .hzEnd = 110,
                    .level = 0.5f,
                    .wave = Wave::Triangle,
                    .attack = 0.2f,
                    .release = 0.2f});
            s.Noise({.start = 0,
                     .length = s.seconds(),
                     .level = 0.8f,
                     .brightness = 0.08f,
                     .attack = 0.2f,
                     .release = 0.2f});
        },
        0.25f);
    bank.Add("pool_water.wav", [](Synth& s) {
        // Few drops and very dull noise, then a tremolo far slower than the purr's, so the water
        // swells instead of fluttering.
        Water(s, 0.08f, 3);
        s.Tremolo(0.5f, 0.4f);
    }, 0.3f);
    bank.Add(
        "apple_pick.wav",
        [](Synth& s) {
            s.Noise({.start = 0, .length = 0.08f, .level = 1, .brightness = 0.7f, .attack = 0.001f, .release = 0.06f});
            s.Pluck(0, 900, 0.4f, 0.04f, Wave::Sine);
        },
        0.4f);
    bank.Add("pet_theme.ogg", Theme, 0.3f);

    // Clips the scenes may add later, by what their names say.
    bank.AddFamily("water", [](Synth& s) { Water(s, 0.25f, 8); }, 0.3f);
    bank.AddFamily(
        "slice",
        [](Synth& s) {
            // The fade takes 70% of whatever length the clip has, so a long slice trails off in
            // the same shape as a short one.
            s.Noise({.start = 0,
                     .length = s.seconds(),
                     .level = 1,
                     .brightness = 0.8f,
                     .attack = 0.02f,
                     .release = s.seconds() * 0.7f});
        },
        0.35f);
    bank.AddFamily("brush", [](Synth& s) { Scratch(s, 0.12f, 0.5f); }, 0.3f);
    bank.AddFamily("scrub", [](Synth& s) { Scratch(s, 0.09f, 0.35f); }, 0.3f);
    bank.AddFamily(
        "soap",
        [](Synth& s) {
            // Blips of 0.05 seconds every 0.07 leave a short gap between bubbles. Each starts at a
            // random 300 to 700 Hz but rises to the same 900.
            for (float at = 0; at < s.seconds(); at += 0.07f)
                s.Tone({.start = at, .length = 0.05f, .hz = 300 + 400 * s.Random(), .hzEnd = 900, .level = 0.4f});
        },
        0.3f);
    bank.AddFamily(
        "dryer",
        [](Synth& s) {
            s.Noise(
                {.start = 0, .length = s.seconds(), .level = 1, .brightness = 0.35f, .attack = 0.1f, .release = 0.1f});
            s.Tone({.start = 0,
                    .length = s.seconds(),
                    .hz = 180,
                    .hzEnd = 180,
                    .level = 0.2f,
                    .wave = Wave::Saw,
                    .attack = 0.1f,
                    .release = 0.1f});
        },
        0.3f);
    bank.AddFamily("wish", [](Synth& s) {
        // Two chimes a fourth apart, G5 then C6, the second starting while the first still rings.
        Chime(s, 0, Note(10), 1);
        Chime(s, 0.18f, Note(15), 1);
    }, 0.35f);
    bank.AddFamily("meow", Meow, 0.45f);
    bank.AddFamily(
        "chick",
        [](Synth& s) {
            // The margin of 0.1 lets the last chirp, 0.08 long, finish inside the clip. One second
            // holds four chirps; a clip of 0.1 or less stays silent.
            for (float at = 0; at + 0.1f < s.seconds(); at += 0.25f)
                s.Tone({.start = at, .length = 0.08f, .hz = 2600, .hzEnd = 3400, .level = 0.6f});
        },
        0.3f);
    bank.AddFamily(
        "wrong",
        [](Synth& s) {
            s.Tone({.start = 0,
                    .length = s.seconds(),
                    .hz = 150,
                    .hzEnd = 120,
                    .level = 0.6f,
                    .wave = Wave::Square,
                    .attack = 0.01f,
                    .release = 0.05f});
        },
        0.3f);
    bank.AddFamily("open", [](Synth& s) {
        Click(s, 0, 0.8f);
        // Scaled to the clip instead of cut by a fixed time, because a family serves clips of
        // differing lengths: the creak's length stays positive for even the shortest.
        Creak(s, 0.03f, s.seconds() * 0.7f, 220, 300, 0.3f);
    });
    bank.AddFamily("close", [](Synth& s) { Clunk(s, 0, 150, 1); });
}

}  // namespace pet
