// The blank template and the three basic drills: letters and digits, three-letter words, numbers.
// Words stand in slot order, ten to a line. Odd spellings and repeated words are part of the
// lists as players know them: keep them as they are.
#include "game/wordlists/WordLists.h"

namespace wordlists {

// The blank template a new list is started from; nothing selects it.
constinit const WordList TemplateForWords{
    "",
    {{
        /*  0 */ "", "", "", "", "", "", "", "", "", "",
        /* 10 */ "", "", "", "", "", "", "", "", "", "",
        /* 20 */ "", "", "", "", "", "", "", "", "", "",
        /* 30 */ "", "", "", "", "", "", "", "", "", "",
        /* 40 */ "", "", "", "", "", "", "", "", "", "",
        /* 50 */ "", "", "", "", "", "", "", "", "", "",
        /* 60 */ "", "", "", "", "", "", "", "", "", "",
        /* 70 */ "", "", "", "", "", "", "", "", "", "",
        /* 80 */ "", "", "", "", "", "", "", "", "", "",
        /* 90 */ "", "", "", "", "", "", "", "", "", "",
    }},
};

// Chosen when mGlobals::sMode reads "Letters and Numbers", so the start screen's choice and the
// name shown in stWordList differ. The 100 slots hold the 26 letters three times (slots 0–25,
// 36–61 and 72–97), the ten digits twice (26–35 and 62–71) and "," and "." in the last two. That
// makes 26 + 10 + 26 + 10 + 26 + 2 = 100, because mCopyWordList reads slots 0 through 99 by index.
constinit const WordList AlphabetAndNumbers{
    "Alphabet and Numbers",
    {{
        /*  0 */ "a", "b", "c", "d", "e", "f", "g", "h", "i", "j",
        /* 10 */ "k", "l", "m", "n", "o", "p", "q", "r", "s", "t",
        /* 20 */ "u", "v", "w", "x", "y", "z", "1", "2", "3", "4",
        /* 30 */ "5", "6", "7", "8", "9", "0", "a", "b", "c", "d",
        /* 40 */ "e", "f", "g", "h", "i", "j", "k", "l", "m", "n",
        /* 50 */ "o", "p", "q", "r", "s", "t", "u", "v", "w", "x",
        /* 60 */ "y", "z", "0", "1", "2", "3", "4", "5", "6", "7",
        /* 70 */ "8", "9", "a", "b", "c", "d", "e", "f", "g", "h",
        /* 80 */ "i", "j", "k", "l", "m", "n", "o", "p", "q", "r",
        /* 90 */ "s", "t", "u", "v", "w", "x", "y", "z", ",", ".",
    }},
};

// Chosen by the selector "Three Letter Words", the same text as its display name. Every entry has
// exactly three letters. "pan" fills both slot 27 and slot 87, and each slot is a separate word in
// play with its own x, y and state.
constinit const WordList ThreeLetterWords{
    "Three Letter Words",
    {{
        /*  0 */ "sit", "sat", "hat", "hot", "hit", "pit", "kit", "met", "lit", "lot",
        /* 10 */ "pot", "tot", "not", "ant", "rat", "rut", "and", "had", "hid", "did",
        /* 20 */ "dug", "its", "are", "tab", "bit", "tan", "can", "pan", "pin", "pun",
        /* 30 */ "run", "ran", "tip", "top", "men", "you", "fan", "fin", "for", "fur",
        /* 40 */ "tri", "cam", "ban", "lap", "pal", "hue", "hug", "him", "her", "his",
        /* 50 */ "sis", "pew", "lip", "mop", "van", "gym", "pup", "dad", "mom", "peg",
        /* 60 */ "wed", "dew", "tin", "ton", "ten", "oat", "ate", "eat", "tea", "red",
        /* 70 */ "win", "won", "one", "two", "six", "bee", "see", "jay", "kay", "inn",
        /* 80 */ "why", "yep", "pig", "hog", "dog", "cat", "pad", "pan", "par", "pat",
        /* 90 */ "rap", "tar", "oil", "pea", "sea", "bun", "bin", "bed", "beg", "bop",
    }},
};

// Chosen by the selector "Numbers". The entries are three-digit strings in ascending order, from
// "100" in slot 0 to "997" in slot 99. mCopyWordList stores them as text in sWordsInPlayWord, the
// same way as the letter lists.
constinit const WordList Numbers{
    "Numbers",
    {{
        /*  0 */ "100", "122", "123", "125", "127", "130", "150", "155", "157", "160",
        /* 10 */ "162", "164", "166", "168", "170", "173", "175", "177", "179", "181",
        /* 20 */ "200", "210", "220", "225", "232", "235", "237", "239", "240", "260",
        /* 30 */ "270", "280", "287", "290", "298", "301", "318", "320", "323", "345",
        /* 40 */ "355", "365", "375", "385", "395", "400", "411", "412", "413", "414",
        /* 50 */ "415", "416", "417", "419", "450", "456", "458", "459", "499", "501",
        /* 60 */ "502", "503", "505", "510", "511", "515", "520", "590", "600", "601",
        /* 70 */ "602", "603", "606", "609", "610", "611", "615", "620", "625", "630",
        /* 80 */ "635", "640", "650", "690", "700", "707", "712", "714", "752", "762",
        /* 90 */ "772", "798", "799", "804", "828", "849", "859", "905", "988", "997",
    }},
};

}  // namespace wordlists
