#pragma once
// The shell of the random-play soak: the recording shell whose questions are answered at random
// (after the answers the player forces in its queue), keeping the messages of the step that raised
// them; the modal windows are callbacks in which the player acts at random.

#include "core/recording_shell.h"
#include "soak/typed_texts.h"

class SoakShell : public RecordingShell {
  public:
    explicit SoakShell(SoakRandom& rng) {
        keep = 10000;
        otherwise = [this, &rng](const RecordedMessage& question) {
            // Giving up a season is rarer than any other answer, so seasons run their course.
            const bool givingUp = question.text.rfind("You appear to be stuck", 0) == 0;
            return Chance(rng, givingUp ? yesChance / 3 : yesChance) ? MsgAnswer::Yes
                                                                     : MsgAnswer::No;
        };
    }

    double yesChance = 0.5;
};
