// The everyday word table as data: one row per code, rows in their fixed order (a code
// that comes back later has a second row at its place).
#include "domain/hsn/everyday_words.h"

namespace morvane::hsn {
namespace {

// Keeps a fixed list of codes, each with its words, and flattens it into one list of word and code
// pairs. The flattening runs once, on the first call of `everydayWords`, and later calls get the
// same vector. Row order, then word order within a row, decides each pair's position, so moving a
// row or a word changes the order a search sees. The texts are string literals that the views
// merely point to.
struct Row {
  std::string_view code;
  std::vector<std::string_view> words;
};

}  // namespace

// Hands out a reference to a single constant vector, so calls after the first cost no building or
// copying. The language makes the first call's initialization safe when several threads arrive
// together.
const std::vector<EverydayWord>& everydayWords() {
  // The lambda is called on the spot, which lets the table be filled step by step and still be
  // const afterwards.
  static const std::vector<EverydayWord> table = [] {
    // Codes are text because many start with a zero, as "0713" does, which a number would lose.
    // Rows sharing a code must not be merged: "bucket" (3924) now stands before "tiffin" in the
    // second 7323 row, and joining the two 7323 rows would put "tiffin" first. Both words have six
    // letters, the case in which table order matters.
    const std::vector<Row> rows = {
        {"1006", {"rice", "chawal", "चावल", "basmati"}},
        {"1001", {"wheat", "gehun", "गेहूं"}},
        {"1101", {"atta", "आटा", "maida", "मैदा", "flour"}},
        {"1106", {"besan", "बेसन"}},
        {"1103", {"sooji", "suji", "rava", "सूजी"}},
        {"1904", {"poha", "पोहा", "cornflakes"}},
        {"1104", {"oats"}},
        {"0713",
         {"dal", "daal", "दाल", "toor", "arhar", "moong", "urad", "chana", "चना", "masoor", "rajma",
          "राजमा"}},
        {"1701", {"sugar", "chini", "चीनी", "jaggery", "gur", "गुड़"}},
        {"2501", {"salt", "namak", "नमक"}},
        {"0902", {"tea", "chai", "चाय"}},
        {"0901", {"coffee", "कॉफी"}},
        {"0910", {"turmeric", "haldi", "हल्दी", "masala", "मसाला"}},
        {"0904", {"chilli", "chili", "mirchi", "मिर्च", "pepper", "kali mirch"}},
        {"0909", {"coriander", "dhaniya", "धनिया", "cumin", "jeera", "जीरा"}},
        {"0908", {"cardamom", "elaichi", "इलायची"}},
        {"0907", {"clove", "laung"}},
        {"0906", {"cinnamon", "dalchini"}},
        {"1207", {"mustard seeds", "rai", "sarson"}},
        {"1514", {"mustard oil", "sarson tel"}},
        {"1512", {"sunflower oil"}},
        {"1508", {"groundnut oil", "peanut oil"}},
        {"1507", {"soybean oil", "soya oil"}},
        {"1511", {"palm oil"}},
        {"1513", {"coconut oil"}},
        {"1512", {"refined oil", "तेल"}},
        {"0405", {"ghee", "घी", "butter", "मक्खन"}},
        {"0401", {"milk", "doodh", "दूध"}},
        {"0403", {"curd", "dahi", "दही", "lassi"}},
        {"0406", {"paneer", "पनीर", "cheese"}},
        {"0407", {"eggs", "egg", "anda", "अंडा"}},
        {"0409", {"honey", "shahad", "शहद"}},
        {"1905", {"biscuit", "biscuits", "बिस्किट", "cookies", "rusk", "bread", "cake"}},
        {"2106", {"namkeen", "नमकीन", "bhujia", "mixture"}},
        {"2005", {"chips", "wafers"}},
        {"1902", {"noodles", "maggi", "pasta", "vermicelli", "sevai"}},
        {"1806", {"chocolate", "चॉकलेट"}},
        {"1704", {"toffee", "candy"}},
        {"2105", {"ice cream"}},
        {"2007", {"jam"}},
        {"2103", {"ketchup", "sauce"}},
        {"2001", {"pickle", "achar", "अचार"}},
        {"2202", {"soft drink", "cold drink", "cola"}},
        {"2009", {"juice"}},
        {"2201", {"water bottle", "mineral water"}},
        {"0801", {"cashew", "kaju", "काजू"}},
        {"0802", {"almond", "badam", "बादाम"}},
        {"0806", {"raisins", "kishmish", "किशमिश"}},
        {"0804", {"dates", "khajoor"}},
        {"3401", {"soap", "sabun", "साबुन", "handwash"}},
        {"3402",
         {"detergent", "washing powder", "surf", "dishwash", "floor cleaner", "toilet cleaner"}},
        {"3305", {"shampoo", "शैम्पू", "hair oil", "conditioner", "hair dye"}},
        {"3306", {"toothpaste", "मंजन"}},
        {"9603", {"toothbrush", "brush", "broom", "jhadu", "झाड़ू"}},
        {"3304", {"cream", "face wash", "lotion", "powder", "talc", "lipstick", "kajal"}},
        {"3303", {"perfume"}},
        {"3307", {"deo", "deodorant", "shaving", "agarbatti", "अगरबत्ती", "dhoop"}},
        {"8212", {"razor", "blade"}},
        {"9619", {"sanitary pad", "pads", "diaper", "diapers"}},
        {"4818", {"tissue", "napkin", "toilet paper"}},
        {"3808", {"mosquito", "phenyl", "insecticide"}},
        {"3605", {"matchbox", "माचिस"}},
        {"3406", {"candle", "मोमबत्ती"}},
        {"4820", {"notebook", "register", "copy"}},
        {"9608", {"pen"}},
        {"9609", {"pencil"}},
        {"4016", {"eraser"}},
        {"8517", {"mobile", "smartphone", "phone", "मोबाइल"}},
        {"8504", {"charger", "adapter"}},
        {"8518", {"earphones", "headphones", "earbuds", "speaker"}},
        {"8507", {"power bank"}},
        {"8506", {"battery", "cell"}},
        {"8539", {"led", "bulb", "tube light"}},
        {"8414", {"fan", "पंखा"}},
        {"8528", {"tv", "television"}},
        {"8544", {"cable", "wire"}},
        {"8523", {"memory card", "pen drive"}},
        {"8471", {"laptop", "mouse", "keyboard"}},
        {"3004", {"tablet", "tablets", "capsule", "syrup", "medicine", "दवा", "paracetamol"}},
        {"3005", {"bandage", "cotton"}},
        {"7323", {"utensil", "steel", "bartan", "बर्तन"}},
        {"3924", {"plastic container", "bucket"}},
        {"7323", {"tiffin"}},
        {"6109", {"t-shirt", "tshirt"}},
        {"6205", {"shirt"}},
        {"5208", {"saree"}},
        {"6211", {"kurta"}},
        {"6402", {"chappal", "slipper"}},
        {"6403", {"shoes"}},
        {"6402", {"sandal"}},
        {"9987", {"repair", "servicing"}},
        {"9997", {"haircut", "salon", "parlour"}},
        {"9988", {"tailoring"}},
        {"9965", {"transport"}},
        {"9968", {"delivery", "courier"}},
        {"9972", {"rent"}},
        {"9983", {"consultancy"}},
        {"9989", {"printing"}},
    };
    std::vector<EverydayWord> pairs;
    // Rows are taken from top to bottom: the four words of 1006 fill positions 0 to 3, so "wheat"
    // from the next row lands at 4. Repeats aren't filtered out, so a word entered in two rows
    // would give two pairs.
    for (const Row& row : rows) {
      // The pair takes the word first and the code second, the reverse of `Row`. Both are string
      // views, so swapping them would still compile.
      for (const std::string_view word : row.words) pairs.push_back({word, row.code});
    }
    // `rows` is destroyed here, yet the pairs stay valid because their views refer to the literals
    // and not to the rows.
    return pairs;
  }();
  return table;
}

}  // namespace morvane::hsn
