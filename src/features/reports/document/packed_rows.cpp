// A row is its cell count, then each cell as its kind's tag and value: a text as its length
// and bytes, a number as its eight bytes; then its bill id as a text. Lengths and counts are
// written seven bits a byte.
#include "features/reports/document/packed_rows.h"

#include "core/money/plain_rupees.h"
#include "data/export/sheet_writer.h"
#include "features/sharing/documents/shop_text.h"

#include <cstring>

namespace morvane {
namespace {

// The tag is stored as one byte and tells the reader how many bytes follow. A new kind needs its
// case in putCell(), cell() and skipCell(), or every later field of the row is read from the wrong
// place. A percent without a value has its own tag and no bytes after it.
enum class Tag : char { text, code, date, number, qty, money, percent, noPercent };

template <class... Ts>
struct Overloaded : Ts... {
  using Ts::operator()...;
};
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

// The lowest seven bits go first, and the top bit says that more bytes follow. 300 is written as
// 0xAC 0x02: 300 & 0x7F is 0x2C, with the top bit 0xAC, and 300 >> 7 is 2. Counts below 128 take
// one byte.
void putCount(std::string& out, std::size_t n) {
  while (n >= 0x80) {
    out += static_cast<char>((n & 0x7F) | 0x80);
    n >>= 7;
  }
  out += static_cast<char>(n);
}

void putText(std::string& out, std::string_view text) {
  putCount(out, text.size());
  out.append(text);
}

// Copied in the machine's own byte order, which Reader::number() relies on, so the bytes are only
// good within the same kind of machine.
void putNumber(std::string& out, std::int64_t value) {
  char raw[sizeof value];
  std::memcpy(raw, &value, sizeof value);
  out.append(raw, sizeof raw);
}

void putCell(std::string& out, const Cell& cell) {
  const auto tagged = [&out](Tag tag) { out += static_cast<char>(tag); };
  std::visit(Overloaded{
                 [&](const TextCell& c) {
                   tagged(Tag::text);
                   putText(out, c.value);
                 },
                 [&](const CodeCell& c) {
                   tagged(Tag::code);
                   putText(out, c.value);
                 },
                 [&](const DateCell& c) {
                   tagged(Tag::date);
                   putText(out, c.value);
                 },
                 [&](const NumberCell& c) {
                   tagged(Tag::number);
                   putNumber(out, c.value);
                 },
                 [&](const QtyCell& c) {
                   tagged(Tag::qty);
                   putNumber(out, c.value);
                 },
                 [&](const MoneyCell& c) {
                   tagged(Tag::money);
                   putNumber(out, c.value);
                 },
                 [&](const PercentCell& c) {
                   if (!c.value) return tagged(Tag::noPercent);
                   tagged(Tag::percent);
                   putNumber(out, *c.value);
                 },
             },
             cell.kind());
}

// Reads a row's fields from `at` onwards.
class Reader {
 public:
  // Holds a reference to the bytes and checks no bounds of its own: it must start at a row's
  // beginning and read the fields in the order they were written.
  Reader(const std::string& bytes, std::size_t at) : bytes_(bytes), at_(at) {}

  // Undoes putCount(): for 0xAC 0x02 it takes 0x2C, which is 44, adds 2 << 7, which is 256, and
  // gets 300.
  std::size_t count() {
    std::size_t n = 0;
    for (int shift = 0;; shift += 7) {
      const auto byte = static_cast<unsigned char>(bytes_[at_++]);
      n |= static_cast<std::size_t>(byte & 0x7F) << shift;
      if ((byte & 0x80) == 0) return n;
    }
  }
  std::string text() { return std::string(textView()); }
  // The view points into the packed bytes, so it must be used up before a row is added, which may
  // move them.
  std::string_view textView() {
    const std::size_t n = count();
    const std::string_view out = std::string_view(bytes_).substr(at_, n);
    at_ += n;
    return out;
  }
  std::int64_t number() {
    std::int64_t value = 0;
    // memcpy because the number can start at any offset, where reading it through an int64 pointer
    // would not be allowed.
    std::memcpy(&value, bytes_.data() + at_, sizeof value);
    at_ += sizeof value;
    return value;
  }
  Cell cell() {
    switch (static_cast<Tag>(bytes_[at_++])) {
      case Tag::text:
        return TextCell{text()};
      case Tag::code:
        return CodeCell{text()};
      case Tag::date:
        return DateCell{text()};
      case Tag::number:
        return NumberCell{number()};
      case Tag::qty:
        return QtyCell{number()};
      case Tag::money:
        return MoneyCell{number()};
      case Tag::percent:
        return PercentCell{number()};
      case Tag::noPercent:
        break;
    }
    return PercentCell{std::nullopt};
  }
  // A text, date or money cell is written from its bytes, as Cell::appendCsv writes it; the
  // other kinds are made first.
  void appendCsv(std::string& out) {
    // The tag is only looked at here. The three direct cases step over it themselves, while the
    // default leaves it in place for cell() to read.
    switch (static_cast<Tag>(bytes_[at_])) {
      case Tag::text:
        ++at_;
        return SheetWriter::appendGuardedField(out, textView());
      case Tag::date:
        ++at_;
        return SheetWriter::appendGuardedField(out, ShopText::date(textView()));
      case Tag::money: {
        ++at_;
        PlainRupeesBuffer buffer;
        return SheetWriter::appendGuardedField(out, plainRupees(number(), buffer));
      }
      default:
        return cell().appendCsv(out);
    }
  }
  // In C++17 the right side is evaluated first, so count() has already moved at_ past the length
  // when the length is added.
  void skipText() { at_ += count(); }
  void skipCell() {
    const auto tag = static_cast<Tag>(bytes_[at_++]);
    if (tag == Tag::text || tag == Tag::code || tag == Tag::date) return skipText();
    if (tag != Tag::noPercent) at_ += sizeof(std::int64_t);
  }

 private:
  const std::string& bytes_;
  std::size_t at_;
};

}  // namespace

void PackedRows::add(const std::vector<Cell>& row) { add(row, {}); }

void PackedRows::add(const std::vector<Cell>& row, std::string_view billId) {
  // Noted before any byte is written, so that it points at the row's cell count. A row added
  // without a bill ends in an empty text, which keeps all rows in the same form.
  rowStarts_.push_back(bytes_.size());
  putCount(bytes_, row.size());
  for (const Cell& cell : row) putCell(bytes_, cell);
  putText(bytes_, billId);
}

// An index past the end throws std::out_of_range from at(); the same holds for billId() and
// appendCsv().
std::vector<Cell> PackedRows::row(std::size_t i) const {
  Reader read(bytes_, rowStarts_.at(i));
  const std::size_t n = read.count();
  std::vector<Cell> cells;
  cells.reserve(n);
  for (std::size_t c = 0; c < n; ++c) cells.push_back(read.cell());
  return cells;
}

// The id stands after the cells and no offset to it is kept, so the cells are stepped over one by
// one without being made.
std::string PackedRows::billId(std::size_t i) const {
  Reader read(bytes_, rowStarts_.at(i));
  const std::size_t n = read.count();
  for (std::size_t c = 0; c < n; ++c) read.skipCell();
  return read.text();
}

void PackedRows::appendCsv(std::size_t i, std::string& out) const {
  Reader read(bytes_, rowStarts_.at(i));
  const std::size_t n = read.count();
  for (std::size_t c = 0; c < n; ++c) {
    if (c > 0) out += ',';
    read.appendCsv(out);
  }
}

}  // namespace morvane
