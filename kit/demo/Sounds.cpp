/*
 * Synthesises the demo's sound effects in code, without any recordings. Each entry chains tones on
 * a temporary synthesiser, turns the mixed samples into the bytes of a WAVE file and pairs them
 * with a name. Nothing is kept between calls, so each call builds the whole set again and gets the
 * same samples.
 */
#include "kit/demo/Assets.h"

#include "kit/demo/Wave.h"

namespace demo {

namespace {

using W = Synth::Wave;

// The const reference lets a chain on a temporary be passed in; the temporary lives until the full
// expression ends, and the returned bytes don't refer to it.
std::vector<std::uint8_t> wav(const Synth& s)
{
    return writeWave(s.samples());
}

} // namespace

std::vector<AssetFile> demoSounds()
{
    // The first two arguments are start and length, not start and end. Decide plays 50 ms from 0,
    // then 90 ms from 50, so it lasts 140 ms. Overlapping tones add up, and so do their volumes:
    // the highest overlapping sum here is 90, which stays below clipping.
    return {
        {"Cursor", wav(Synth().tone(0, 40, 1320, 1320, W::Square, 30))},
        {"Decide", wav(Synth().tone(0, 50, 880, 880, W::Square, 35).tone(50, 90, 1320, 1320, W::Square, 35))},
        {"Cancel", wav(Synth().tone(0, 60, 988, 988, W::Square, 30).tone(60, 90, 659, 659, W::Square, 30))},
        {"Buzzer", wav(Synth().tone(0, 180, 110, 110, W::Saw, 45))},
        {"BattleStart", wav(Synth().tone(0, 500, 200, 1600, W::Saw, 35).tone(0, 500, 300, 2400, W::Noise, 20))},
        {"Escape", wav(Synth().tone(0, 300, 800, 200, W::Triangle, 40).tone(100, 300, 600, 150, W::Triangle, 30))},
        {"EnemyAttack", wav(Synth().tone(0, 160, 3000, 600, W::Noise, 45))},
        {"EnemyDamage", wav(Synth().tone(0, 120, 400, 120, W::Square, 40).tone(0, 120, 2000, 500, W::Noise, 30))},
        {"ActorDamage", wav(Synth().tone(0, 200, 200, 60, W::Triangle, 60).tone(0, 150, 1500, 300, W::Noise, 30))},
        {"Miss", wav(Synth().tone(0, 220, 1800, 4000, W::Noise, 20))},
        {"EnemyDefeated", wav(Synth().tone(0, 400, 1200, 80, W::Square, 30).tone(80, 400, 4000, 400, W::Noise, 25))},
        {"ItemUse", wav(Synth()
                            .tone(0, 80, 1047, 1047, W::Triangle, 40)
                            .tone(80, 80, 1319, 1319, W::Triangle, 40)
                            .tone(160, 200, 1568, 1568, W::Triangle, 40))},
        {"Heal", wav(Synth().tone(0, 400, 523, 1046, W::Triangle, 40).tone(100, 400, 784, 1568, W::Triangle, 30))},
        {"Door", wav(Synth().tone(0, 250, 160, 90, W::Saw, 40).tone(0, 100, 800, 200, W::Noise, 20))},
        {"Chest", wav(Synth()
                          .tone(0, 90, 784, 784, W::Square, 30)
                          .tone(90, 90, 988, 988, W::Square, 30)
                          .tone(180, 250, 1175, 1175, W::Square, 30))},
        {"Trap", wav(Synth().tone(0, 300, 90, 60, W::Square, 50).tone(0, 250, 5000, 800, W::Noise, 40))},
        {"Save", wav(Synth()
                         .tone(0, 150, 660, 660, W::Triangle, 40)
                         .tone(150, 150, 880, 880, W::Triangle, 40)
                         .tone(300, 300, 1320, 1320, W::Triangle, 40))},
        {"Thunder", wav(Synth().tone(0, 900, 600, 40, W::Noise, 60))},
        {"Slash", wav(Synth().tone(0, 150, 5000, 1500, W::Noise, 40))},
        {"Fire", wav(Synth().tone(0, 500, 300, 900, W::Noise, 45))},
    };
}

} // namespace demo
