// Word lists: Fruits and Vegetables, Technology, Parts of the Body, Countries.
// Words stand in slot order, ten to a line. Odd spellings and repeated words are part of the
// lists as players know them: keep them as they are.
#include "game/wordlists/WordLists.h"

namespace wordlists {

// The inner braces fill the 100 words of the std::array, and the outer pair is the array itself.
// Fewer than 100 words would still compile and leave the missing slots at the end as null
// pointers, while 101 would fail to compile, so an edit should swap words rather than add or drop
// them. Slots 73 and 75 both hold "peach", so one word appears twice.
constinit const WordList FruitsAndVegetables{
    "Fruits and Vegetables",
    {{
        /*  0 */ "artichoke", "asparagus", "aubergene", "beans", "beet", "broccoli", "sprouts", "cabbage", "carrot", "cauliflower",
        /* 10 */ "celeriac", "celery", "chard", "chicory", "collards", "corn", "cress", "cucumbers", "gourds", "kales",
        /* 20 */ "kohlrabi", "leek", "lettuce", "melons", "mushroom", "okra", "onions", "parsnips", "peas", "peppers",
        /* 30 */ "potatoes", "pumpkin", "radicchio", "radish", "rhubarb", "rutabaga", "shallots", "spinach", "squash", "swede",
        /* 40 */ "sweetcorn", "tomatoes", "turnips", "watercress", "watermelon", "yams", "apple", "apricot", "avocado", "breadfruit",
        /* 50 */ "banana", "blackberry", "blackcurrant", "blueberry", "cherimoya", "cherry", "clementine", "coconut", "cranberry", "durian",
        /* 60 */ "fig", "grapefruit", "grape", "guava", "jackfruit", "kiwi", "lemon", "lime", "loganberry", "mandarin",
        /* 70 */ "nectarine", "papaya", "orange", "peach", "pear", "peach", "persimmon", "plum", "pomegranate", "quince",
        /* 80 */ "strawberry", "satsuma", "ugli", "tangelo", "kumquat", "pineapple", "olive", "cantaloupe", "huckleberry", "honeydew",
        /* 90 */ "prune", "raisin", "raspberry", "feijoa", "date", "currant", "arugula", "maize", "parsley", "jalapeno",
    }},
};

// constinit requires the initialiser to be a constant expression, so the list is filled before any
// run-time code runs, and code in other files may read it during their own static initialisation
// whatever the file order. The definition has external linkage only because the included header
// declares it extern first. Without that, a namespace-scope const would be local to this file, and
// the other files' references would fail to link. Words keep their case as written, such as "CRT"
// beside "http".
constinit const WordList Technology{
    "Technology",
    {{
        /*  0 */ "computer", "laptop", "monitor", "CRT", "LCD", "LED", "x-ray", "Internet", "network", "LAN",
        /* 10 */ "WAN", "PAN", "MAN", "RAM", "ROM", "CD-ROM", "DVD-R", "BD-ROM", "CD-RW", "keyboard",
        /* 20 */ "mouse", "printer", "headphones", "earbuds", "MP3", "file", "drive", "port", "firewall", "virus",
        /* 30 */ "system", "server", "client", "login", "boot", "byte", "megabyte", "gigabyte", "backup", "crash",
        /* 40 */ "switch", "USB", "cell", "PDA", "smartphone", "calculator", "CPU", "motherboard", "VGA", "HDMI",
        /* 50 */ "DVI", "resolution", "GPU", "fan", "flash", "firmware", "hardware", "software", "update", "upgrade",
        /* 60 */ "download", "upload", "FTP", "http", "web", "blog", "code", "password", "username", "log",
        /* 70 */ "bug", "desktop", "defrag", "thermal", "MIDI", "channel", "frequency", "WiFi", "speaker", "adapter",
        /* 80 */ "cable", "analog", "netbook", "battery", "charge", "online", "virtual", "scanner", "synthesizer", "CAD",
        /* 90 */ "coprocessor", "SAN", "fiber", "security", "downtime", "database", "spreadsheet", "GPS", "email", "listserve",
    }},
};

// Players see the display name "Parts of the Body", while code reaches the list only through the
// identifier Anatomy that the header declares, so either can change without the other. Some slots
// name one part under two words, such as "clavicle" and "collarbone" at slots 3 and 86, or
// "mandible" and "jaw" at 61 and 62. To the code these are simply separate strings.
constinit const WordList Anatomy{
    "Parts of the Body",
    {{
        /*  0 */ "skull", "vertebrae", "scapula", "clavicle", "humerus", "radius", "ulna", "femur", "tibia", "fibula",
        /* 10 */ "calcaneum", "rib", "foot", "hand", "head", "shoulders", "knee", "hip", "toe", "finger",
        /* 20 */ "joint", "muscle", "heart", "lungs", "brain", "ear", "nose", "throat", "back", "stomach",
        /* 30 */ "intestine", "bladder", "kidney", "eyes", "chin", "wrist", "elbow", "hair", "nerve", "tongue",
        /* 40 */ "skin", "pancreas", "gland", "thyroid", "vein", "artery", "abdomin", "cartilage", "aorta", "pelvis",
        /* 50 */ "bicep", "tricep", "deltoid", "sartorius", "trapezius", "pectoral", "molar", "cuspid", "dentin", "enamel",
        /* 60 */ "gingiva", "mandible", "jaw", "root", "pupil", "iris", "lips", "nail", "thigh", "calf",
        /* 70 */ "heel", "skeletal", "digestive", "muscular", "lymphatic", "endocrine", "nervous", "cardiovascular", "urinary", "carpals",
        /* 80 */ "metacarpals", "phalanges", "tarsals", "metatarsals", "patella", "cranium", "collarbone", "shin", "spine", "pore",
        /* 90 */ "follicle", "marrow", "sacrum", "ankle", "tissue", "tonsil", "chest", "liver", "nostril", "mouth",
    }},
};

// A word's slot is its row label plus its place in the row: "Canada" is the tenth word of row 20,
// so it sits in slot 29. Every entry here is a single word with no spaces, such as "Bosnia" and
// "Korea", and each is capitalised. "Turkey" at slot 90 therefore differs from the Sports entry
// "turkey" only by its first letter.
constinit const WordList Countries{
    "Countries",
    {{
        /*  0 */ "Afghanistan", "Albania", "Algeria", "Andorra", "Angola", "Antigua", "Argentina", "Armenia", "Australia", "Austria",
        /* 10 */ "Azerbaijan", "Bahamas", "Bahrain", "Bangladesh", "Barbados", "Belarus", "Belgium", "Belize", "Benin", "Bhutan",
        /* 20 */ "Bolivia", "Bosnia", "Botswana", "Brazil", "Brunei", "Bulgaria", "Burundi", "Cambodia", "Cameroon", "Canada",
        /* 30 */ "Chad", "Chile", "China", "Colombia", "Comoros", "Congo", "Croatia", "Cuba", "Cyprus", "Denmark",
        /* 40 */ "Dominica", "Ecuador", "Egypt", "Eritrea", "Estonia", "Ethiopia", "Fiji", "Finland", "France", "Gabon",
        /* 50 */ "Gambia", "Georgia", "Germany", "Ghana", "Greece", "Grenada", "Guatemala", "Guinea", "Guyana", "Haiti",
        /* 60 */ "Honduras", "Hungary", "Iceland", "India", "Indonesia", "Iran", "Iraq", "Ireland", "Israel", "Italy",
        /* 70 */ "Jamaica", "Japan", "Jordan", "Kazakhstan", "Kenya", "Kiribati", "Korea", "Kuwait", "Kyrgyzstan", "Latvia",
        /* 80 */ "Lao", "Lebanon", "Liberia", "Liechtenstein", "Lithuania", "Luxembourg", "Madagascar", "Malawi", "Malaysia", "Maldives",
        /* 90 */ "Turkey", "Uganda", "Ukraine", "Uruguay", "Uzbekistan", "Vanuatu", "Venezuela", "Yemen", "Zambia", "Zimbabwe",
    }},
};

}  // namespace wordlists
