// Word lists: Shakespeare, Science Fiction, Animals, Four Letter Words.
// Words stand in slot order, ten to a line. Odd spellings and repeated words are part of the
// lists as players know them: keep them as they are.
#include "game/wordlists/WordLists.h"

namespace wordlists {

// Slots 0, 3, 24, 26 to 29, 31, 32, 34 and 38 are names from the plays and their titles.
constinit const WordList Shakespeare{
    "Shakespeare",
    {{
        /*  0 */ "William", "Shakespeare", "Comedy", "Cymbeline", "Labours", "Measure", "Windsor", "Merchant", "Venice", "Midsummer",
        /* 10 */ "Dream", "Ado", "Nothing", "Tyre", "Pericles", "Taming", "Shrew", "Tempest", "Troilus", "Cressida",
        /* 20 */ "Gentlemen", "Verona", "Tale", "History", "Henry", "King", "Richard", "John", "Antony", "Cleopatra",
        /* 30 */ "Hamlet", "Julius", "Caesar", "Lear", "Macbeth", "Othello", "Romeo", "Juliet", "Timon", "Athens",
        /* 40 */ "Titus", "Andronicus", "Sonnet", "festival", "theatre", "1564", "1616", "Capulet", "Montague", "villain",
        /* 50 */ "kinsman", "saucy", "mutiny", "scathe", "thy", "withal", "hither", "anon", "prologue", "chorus",
        /* 60 */ "centre", "Mercutio", "conjure", "thee", "wilt", "tis", "nobility", "Friar", "doth", "copest",
        /* 70 */ "thievish", "humour", "poison", "ring", "Exeunt", "oft", "ye", "denier", "thine", "practise",
        /* 80 */ "lordship", "lunatic", "didst", "wench", "discomfited", "peevish", "ay", "hath", "cunning", "untangle",
        /* 90 */ "sisterhood", "prioress", "immortal", "blaspheme", "mocking", "pity", "desertless", "constable", "lantern", "pen",
    }},
};

// Slots 72 and 81 are physicists, 95 a film-maker, 97 a television writer, and 90, 94, 96, 98
// and 99 science-fiction authors.
constinit const WordList ScienceFiction{
    "Science Fiction",
    {{
        /*  0 */ "space", "star", "laser", "trek", "galactica", "wookie", "Yoda", "Spock", "robot", "cyborg",
        /* 10 */ "utopia", "dystopia", "future", "galaxy", "universe", "omniverse", "multiverse", "clone", "AI", "computer",
        /* 20 */ "fly", "Vader", "Skywalker", "tricorder", "nanobot", "warp", "hover", "float", "Ming", "scientist",
        /* 30 */ "spaceship", "starship", "Buck", "2000", "gate", "crystal", "vaccine", "saucer", "UFO", "twilight",
        /* 40 */ "zone", "meteor", "comet", "invisible", "shrink", "ray", "beam", "Tron", "cycle", "past",
        /* 50 */ "sonic", "ultra", "super", "mega", "dyna", "terraform", "invasion", "ET", "communicator", "Mars",
        /* 60 */ "Venus", "Saturn", "Moon", "Pluto", "Cylon", "captain", "Kirk", "hyperspace", "tachyon", "tesseract",
        /* 70 */ "unobtainium", "wormhole", "Einstein", "grok", "metaspace", "neutronium", "positronic", "sentience", "stellar", "transhuman",
        /* 80 */ "chrononaut", "Hawking", "stargate", "goo", "alien", "predator", "atmosphere", "airlock", "parasite", "eternity",
        /* 90 */ "Asimov", "translator", "protocol", "mech", "Heinlein", "Kubrick", "Bradbury", "Serling", "Clarke", "Herbert",
    }},
};

// Slots 8 and 19 both hold "deer", so one word appears twice. As in every list, the slot is the
// row label plus the word's place in its row: "moose" is the ninth word of row 10, so it sits in
// slot 18. Dropping one "deer" without putting another word in its place would shift every later
// word down one slot and leave slot 99 null. Every entry is a single lower-case word. Young and
// adult forms stand as separate entries, such as "cat" and "kitten", "horse" and "colt", and "dog"
// and "puppy".
constinit const WordList Animals{
    "Animals",
    {{
        /*  0 */ "aardvark", "anteater", "badger", "beaver", "burro", "cat", "chimpanzee", "cow", "deer", "donkey",
        /* 10 */ "finch", "gazelle", "bear", "hamster", "jaguar", "lamb", "lizard", "mink", "moose", "deer",
        /* 20 */ "bird", "opossum", "ox", "parrot", "dog", "rat", "shrew", "snake", "steer", "turtle",
        /* 30 */ "wolf", "yak", "colt", "coyote", "dingo", "dormouse", "ewe", "fish", "goat", "hog",
        /* 40 */ "hare", "kitten", "lemur", "llama", "mole", "newt", "panda", "pony", "rabbit", "reindeer",
        /* 50 */ "weasel", "wolverine", "zebra", "chipmunk", "elephant", "fawn", "fox", "gopher", "horse", "impala",
        /* 60 */ "kangaroo", "koala", "leopard", "mongoose", "mouse", "muskrat", "oryx", "panther", "pig", "puma",
        /* 70 */ "raccoon", "seal", "skunk", "squirrel", "tiger", "walrus", "whale", "wombat", "woodchuck", "wildcat",
        /* 80 */ "warthog", "toad", "sloth", "sheep", "ram", "puppy", "porpoise", "platypus", "mule", "monkey",
        /* 90 */ "lion", "hyena", "giraffe", "frog", "ferret", "elk", "crow", "duck", "goose", "cougar",
    }},
};

// Every entry is exactly four letters long, as the display name says, so any replacement must keep
// that length. After "four" and "five" at slots 0 and 1, the words run in order of first letter
// through "moon" at slot 96; slots 97 to 99 ("zany", "vase", "teal") stand outside that order. No
// word repeats within the list, but several match entries elsewhere: "golf" (Sports slot 49),
// "byte" (Technology slot 35), "alto" (Musical Terms slot 67) and "deer" (Animals slots 8 and 19).
constinit const WordList FourLetterWords{
    "Four Letter Words",
    {{
        /*  0 */ "four", "five", "also", "alto", "axle", "awry", "aunt", "acid", "ache", "aces",
        /* 10 */ "babe", "baby", "back", "bail", "bait", "bath", "beat", "bask", "bark", "bare",
        /* 20 */ "beep", "beet", "bets", "bill", "bird", "boat", "bray", "bulk", "bull", "bump",
        /* 30 */ "bunk", "buns", "buzz", "busy", "bust", "bush", "bury", "burn", "byte", "cage",
        /* 40 */ "cake", "cape", "cast", "chat", "come", "cope", "cook", "cozy", "cure", "curl",
        /* 50 */ "czar", "dash", "dart", "darn", "deer", "deep", "diet", "each", "ears", "east",
        /* 60 */ "edit", "exam", "fact", "face", "felt", "feet", "fear", "fish", "food", "gold",
        /* 70 */ "golf", "gong", "gaze", "hall", "half", "hill", "heir", "helm", "hymn", "hugs",
        /* 80 */ "icon", "itch", "item", "jail", "joke", "join", "kick", "knew", "knit", "kyak",
        /* 90 */ "lady", "lock", "loop", "love", "maps", "mild", "moon", "zany", "vase", "teal",
    }},
};

}  // namespace wordlists
