// Word lists: Musical Terms, Letters, Words from Nursery Rhymes, Sports.
// Words stand in slot order, ten to a line. Odd spellings and repeated words are part of the
// lists as players know them: keep them as they are.
#include "game/wordlists/WordLists.h"

namespace wordlists {

// Each entry points to a string literal, and a literal lives for the whole run, so a pointer taken
// from any list stays valid. The lists are separate objects, so a word can sit in several of them.
// "synthesizer" at slot 46 is also Technology slot 88, and "ear" at slot 57 is also slot 25 of
// Parts of the Body.
constinit const WordList MusicalTerms{
    "Musical Terms",
    {{
        /*  0 */ "treble", "bass", "piano", "forte", "rest", "note", "measure", "decrescendo", "crescendo", "allegro",
        /* 10 */ "scale", "chord", "monophonic", "polyphonic", "fermata", "coda", "key", "tone", "tune", "time",
        /* 20 */ "trombone", "guitar", "saxophone", "flute", "tuba", "tamborine", "drum", "xylophone", "coronet", "violin",
        /* 30 */ "viola", "trumpet", "horn", "strings", "legato", "metronome", "conductor", "director", "march", "waltz",
        /* 40 */ "pop", "rock", "country", "concert", "band", "jazz", "synthesizer", "organ", "performance", "practice",
        /* 50 */ "rehearsal", "marimba", "banjo", "rhythm", "accent", "beat", "voice", "ear", "harmonic", "diatonic",
        /* 60 */ "melodic", "melody", "harmony", "accompaniment", "cello", "clarinet", "susophone", "alto", "tenor", "choir",
        /* 70 */ "chorus", "concerto", "major", "minor", "augmented", "blues", "opera", "solo", "ensemble", "quartet",
        /* 80 */ "dotted", "tie", "slur", "sharp", "flat", "natural", "octave", "resonance", "reverb", "distortion",
        /* 90 */ "sustain", "attack", "jam", "samba", "salsa", "techno", "funk", "bop", "cymbal", "snare",
    }},
};

// The list cycles through the alphabet: slot i holds the letter i mod 26 places after "a". So slot
// 26 is "a" again, and slot 99 is "v", since 99 = 3 × 26 + 21. Because 100 = 3 × 26 + 22, the
// letters "a" to "v" each appear four times and "w" to "z" three times. Every entry is one
// lower-case letter, so changing a slot breaks the cycle.
constinit const WordList Letters{
    "Letters",
    {{
        /*  0 */ "a", "b", "c", "d", "e", "f", "g", "h", "i", "j",
        /* 10 */ "k", "l", "m", "n", "o", "p", "q", "r", "s", "t",
        /* 20 */ "u", "v", "w", "x", "y", "z", "a", "b", "c", "d",
        /* 30 */ "e", "f", "g", "h", "i", "j", "k", "l", "m", "n",
        /* 40 */ "o", "p", "q", "r", "s", "t", "u", "v", "w", "x",
        /* 50 */ "y", "z", "a", "b", "c", "d", "e", "f", "g", "h",
        /* 60 */ "i", "j", "k", "l", "m", "n", "o", "p", "q", "r",
        /* 70 */ "s", "t", "u", "v", "w", "x", "y", "z", "a", "b",
        /* 80 */ "c", "d", "e", "f", "g", "h", "i", "j", "k", "l",
        /* 90 */ "m", "n", "o", "p", "q", "r", "s", "t", "u", "v",
    }},
};

// Slot 38 is the old mother's surname from the rhyme of slots 37 to 41.
constinit const WordList NurseryRhymes{
    "Words from Nursery Rhymes",
    {{
        /*  0 */ "Mary", "lamb", "white", "snow", "go", "Jack", "nimble", "quick", "jump", "over",
        /* 10 */ "candle", "stick", "Humpty", "Dumpty", "sat", "wall", "great", "fall", "king", "horses",
        /* 20 */ "men", "together", "again", "peas", "hot", "cold", "pot", "nine", "days", "old",
        /* 30 */ "Muffet", "curds", "spider", "beside", "her", "scared", "away", "mother", "Hubbard", "cupboard",
        /* 40 */ "dog", "bone", "three", "blind", "mice", "tick", "tock", "cow", "jumped", "over",
        /* 50 */ "moon", "spoon", "twinkle", "star", "how", "wonder", "what", "you", "are", "like",
        /* 60 */ "diamond", "sky", "Jack", "Jill", "ran", "up", "hill", "fetch", "pale", "water",
        /* 70 */ "fell", "down", "broke", "crown", "came", "tumbling", "after", "black", "sheep", "any",
        /* 80 */ "wool", "sir", "three", "bags", "full", "one", "master", "dame", "little", "boy",
        /* 90 */ "lives", "lane", "itsy", "bitsy", "spider", "water", "spout", "sun", "dried", "rain",
    }},
};

// "pass" fills both slot 6 and slot 28, so one word appears twice. Several entries are the same
// strings as entries in other lists: "beat" (Musical Terms slot 55), "tie" (Musical Terms slot
// 81), "drive" (Technology slot 26) and "fan" (Technology slot 53).
constinit const WordList Sports{
    "Sports",
    {{
        /*  0 */ "basketball", "hoop", "shoes", "referee", "foul", "dribble", "pass", "huddle", "coach", "whistle",
        /* 10 */ "cheer", "race", "run", "relay", "baton", "hurdle", "jump", "stretch", "football", "kick",
        /* 20 */ "tackle", "helmet", "pad", "guard", "defense", "offense", "cheerleader", "soccer", "pass", "net",
        /* 30 */ "goal", "hockey", "stick", "puck", "penalty", "archery", "arrow", "olympics", "vault", "bounds",
        /* 40 */ "umpire", "baseball", "bat", "batter", "catcher", "pitcher", "outfield", "inning", "cricket", "golf",
        /* 50 */ "par", "rugby", "tennis", "racket", "volleyball", "spike", "polo", "jersey", "uniform", "score",
        /* 60 */ "team", "league", "racing", "boxing", "glove", "match", "beat", "win", "won", "lost",
        /* 70 */ "lose", "rank", "trophy", "title", "volley", "quarter", "putt", "drive", "track", "season",
        /* 80 */ "skate", "rookie", "points", "bowling", "strike", "turkey", "official", "touchdown", "conversion", "overtime",
        /* 90 */ "tie", "gutter", "fan", "bleecher", "arena", "field", "green", "athlete", "linebacker", "center",
    }},
};

}  // namespace wordlists
