#include "menu/menu_reader.h"

#include "menu/codepage.h"

#include <array>
#include <cstring>
#include <vector>

namespace winkvor {

namespace {

constexpr std::uint8_t kLf = 10;
constexpr std::uint8_t kCr = 13;
constexpr std::uint8_t kCtrlZ = 26;
constexpr std::uint8_t kHash = '#';
constexpr std::uint8_t kReplacement = '?';
constexpr char32_t kByteOrderMark = 0xFEFF;
constexpr int kSpareLine = kPositionsPerPage + 1;
constexpr std::size_t kReadBufferSize = 64 * 1024;

// The length of the UTF-8 sequence a byte starts (2..4), or 0 when it starts none.
int sequenceLength(std::uint8_t lead) {
    if (lead >= 0xC2 && lead <= 0xDF) {
        return 2;
    }
    if (lead >= 0xE0 && lead <= 0xEF) {
        return 3;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        return 4;
    }
    return 0;
}

// Whether b may stand at index i (1..3) of the sequence that `lead` starts: shortest form
// only, no surrogates, nothing above U+10FFFF. Example: E0 80 is overlong, ED A0 a surrogate.
bool continues(std::uint8_t lead, int i, std::uint8_t b) {
    std::uint8_t low = 0x80;
    std::uint8_t high = 0xBF;
    if (i == 1) {
        if (lead == 0xE0) {
            low = 0xA0;
        } else if (lead == 0xED) {
            high = 0x9F;
        } else if (lead == 0xF0) {
            low = 0x90;
        } else if (lead == 0xF4) {
            high = 0x8F;
        }
    }
    return b >= low && b <= high;
}

char32_t decodeSequence(const std::uint8_t* s, int length) {
    char32_t cp = s[0] & (length == 2 ? 0x1Fu : length == 3 ? 0x0Fu : 0x07u);
    for (int i = 1; i < length; ++i) {
        cp = (cp << 6) | (s[i] & 0x3Fu);
    }
    return cp;
}

// The first CR, LF or Ctrl-Z in [p, end), or end. memchr keeps skipping a long line cheap.
const std::uint8_t* findLineEnd(const std::uint8_t* p, const std::uint8_t* end) {
    const std::uint8_t* limit = end;
    for (const std::uint8_t b : {kCr, kLf, kCtrlZ}) {
        const void* hit = std::memchr(p, b, static_cast<std::size_t>(limit - p));
        if (hit != nullptr) {
            limit = static_cast<const std::uint8_t*>(hit);
        }
    }
    return limit;
}

} // namespace

MenuReader::MenuReader(MenuModel& model, ReaderObserver* observer)
    : model_(model), observer_(observer) {}

bool MenuReader::feed(const std::uint8_t* data, std::size_t size) {
    if (stopped_ || finished_) {
        return false;
    }
    if (size == 0) {
        return true;
    }
    if (!start_checked_) {
        // Only the first two bytes can make the file UTF-16; they may come in two chunks.
        if (!first_byte_held_ && size == 1) {
            first_byte_ = data[0];
            first_byte_held_ = true;
            return true;
        }
        start_checked_ = true;
        const bool held = first_byte_held_;
        first_byte_held_ = false;
        const std::uint8_t first = held ? first_byte_ : data[0];
        const std::uint8_t second = held ? data[0] : data[1];
        if ((first == 0xFF && second == 0xFE) || (first == 0xFE && second == 0xFF)) {
            encoding_ = first == 0xFF ? TextEncoding::Utf16Le : TextEncoding::Utf16Be;
            if (observer_ != nullptr) {
                observer_->encodingDecided(line_, 0, encoding_, true);
            }
            const std::size_t rest = held ? 1 : 2;
            offset_ = 2;
            return feedUtf16(data + rest, size - rest);
        }
        if (held && !feedBytes(&first_byte_, 1)) {
            return false;
        }
    }
    return isUtf16() ? feedUtf16(data, size) : feedBytes(data, size);
}

bool MenuReader::feedBytes(const std::uint8_t* data, std::size_t size) {
    chunk_ = data;
    const std::uint8_t* end = data + size;
    const std::uint8_t* p = observer_ != nullptr ? scan<true>(data, end) : scan<false>(data, end);
    if (stopped_ && observer_ != nullptr) {
        observer_->fileEnded(line_, offsetOf(p) - 1, true);
    }
    offset_ += size;
    return !stopped_;
}

// Decodes the code units of a UTF-16 chunk and hands their characters to the reading pass as
// UTF-8, a batch at a time; a batch ends after a U+001A, so a Ctrl-Z is found at its unit.
// Example (LE): 1A 20 is U+201A ("‚"), no Ctrl-Z; 3D D8 00 DE is U+1F600, which becomes "?".
bool MenuReader::feedUtf16(const std::uint8_t* data, std::size_t size) {
    const bool little_endian = encoding_ == TextEncoding::Utf16Le;
    for (std::size_t i = 0; i < size; ++i) {
        if (!unit_byte_held_) {
            unit_byte_ = data[i];
            unit_byte_held_ = true;
            continue;
        }
        unit_byte_held_ = false;
        const std::uint8_t low = little_endian ? unit_byte_ : data[i];
        const std::uint8_t high = little_endian ? data[i] : unit_byte_;
        const auto unit = static_cast<std::uint16_t>(high << 8 | low);
        takeCodeUnit(unit);
        if (unit == kCtrlZ || batch_size_ >= kBatchSize || bad_unit_count_ >= kBatchSize) {
            if (!scanUtf8Batch()) {
                if (observer_ != nullptr) {
                    observer_->fileEnded(line_, offset_ + i, true);
                }
                offset_ += size;
                return false;
            }
        }
    }
    const bool going = scanUtf8Batch();
    offset_ += size;
    return going;
}

void MenuReader::takeCodeUnit(std::uint16_t unit) {
    const bool is_high = unit >= 0xD800 && unit <= 0xDBFF;
    const bool is_low = unit >= 0xDC00 && unit <= 0xDFFF;
    if (high_surrogate_ != 0) {
        if (is_low) {
            putUtf8(0x10000 + ((static_cast<char32_t>(high_surrogate_) - 0xD800) << 10) +
                    (unit - 0xDC00u));
            high_surrogate_ = 0;
            return;
        }
        takeBadUnit(high_surrogate_);
        high_surrogate_ = 0;
    }
    if (is_high) {
        high_surrogate_ = unit;
    } else if (is_low) {
        takeBadUnit(unit);
    } else {
        putUtf8(unit);
    }
}

// An unpaired surrogate or a lone last byte: "?" in the text, and its value for an observer.
void MenuReader::takeBadUnit(std::uint16_t value) {
    batch_[batch_size_++] = 0xFF;
    bad_units_[bad_unit_count_++] = value;
}

void MenuReader::putUtf8(char32_t code_point) {
    std::uint8_t* out = batch_ + batch_size_;
    if (code_point < 0x80) {
        out[0] = static_cast<std::uint8_t>(code_point);
        batch_size_ += 1;
    } else if (code_point < 0x800) {
        out[0] = static_cast<std::uint8_t>(0xC0 | (code_point >> 6));
        out[1] = static_cast<std::uint8_t>(0x80 | (code_point & 0x3F));
        batch_size_ += 2;
    } else if (code_point < 0x10000) {
        out[0] = static_cast<std::uint8_t>(0xE0 | (code_point >> 12));
        out[1] = static_cast<std::uint8_t>(0x80 | ((code_point >> 6) & 0x3F));
        out[2] = static_cast<std::uint8_t>(0x80 | (code_point & 0x3F));
        batch_size_ += 3;
    } else {
        out[0] = static_cast<std::uint8_t>(0xF0 | (code_point >> 18));
        out[1] = static_cast<std::uint8_t>(0x80 | ((code_point >> 12) & 0x3F));
        out[2] = static_cast<std::uint8_t>(0x80 | ((code_point >> 6) & 0x3F));
        out[3] = static_cast<std::uint8_t>(0x80 | (code_point & 0x3F));
        batch_size_ += 4;
    }
}

// Runs the reading pass over the batch; false once a Ctrl-Z has ended the file.
bool MenuReader::scanUtf8Batch() {
    if (batch_size_ > 0) {
        chunk_ = batch_;
        const std::uint8_t* end = batch_ + batch_size_;
        if (observer_ != nullptr) {
            scan<true>(batch_, end);
        } else {
            scan<false>(batch_, end);
        }
    }
    batch_size_ = 0;
    bad_unit_count_ = 0;
    bad_unit_next_ = 0;
    return !stopped_;
}

void MenuReader::finish() {
    if (finished_) {
        return;
    }
    if (first_byte_held_) {
        // A file of one byte.
        first_byte_held_ = false;
        start_checked_ = true;
        feedBytes(&first_byte_, 1);
    }
    if (!stopped_ && isUtf16()) {
        // A high surrogate without its low one, and the lone last byte of an odd size.
        if (high_surrogate_ != 0) {
            takeBadUnit(high_surrogate_);
            high_surrogate_ = 0;
        }
        if (unit_byte_held_) {
            unit_byte_held_ = false;
            takeBadUnit(unit_byte_);
        }
        scanUtf8Batch();
    }
    if (!stopped_) {
        // A UTF-8 sequence cut off by the end of the file is malformed.
        if (sequence_size_ > 0) {
            if (observer_ != nullptr) {
                breakSequence<true>();
            } else {
                breakSequence<false>();
            }
        }
        // The physical end reads as a Ctrl-Z.
        if (discarding_) {
            discarding_ = false;
            if (observer_ != nullptr) {
                endLine<true>(LineEnd::EndOfFile);
            } else {
                endLine<false>(LineEnd::EndOfFile);
            }
        } else if (observer_ != nullptr && (column_ > 1 || group_line_)) {
            observer_->lineEnded(currentLine(LineEnd::EndOfFile));
        }
        stopped_ = true;
        if (observer_ != nullptr) {
            observer_->fileEnded(line_, offset_, false);
        }
    }
    finished_ = true;
    finishMenu(model_, encoding_);
}

std::uint64_t MenuReader::offsetOf(const std::uint8_t* p) const {
    return offset_ + static_cast<std::uint64_t>(p - chunk_);
}

// Runs the reading pass over one chunk; returns where it stopped (after a Ctrl-Z) or end.
template <bool kObserved>
const std::uint8_t* MenuReader::scan(const std::uint8_t* p, const std::uint8_t* end) {
    while (p != end) {
        if constexpr (!kObserved) {
            if (group_ > static_cast<std::uint64_t>(kPageCount)) {
                // g never shrinks, so nothing can be stored any more: only a Ctrl-Z matters.
                const void* z = std::memchr(p, kCtrlZ, static_cast<std::size_t>(end - p));
                if (z == nullptr) {
                    return end;
                }
                stopped_ = true;
                return static_cast<const std::uint8_t*>(z) + 1;
            }
        }
        if (sequence_size_ > 0) {
            p = continueSequence<kObserved>(p, end);
            continue;
        }
        if (discarding_) {
            p = discard<kObserved>(p, end);
            if (stopped_) {
                return p;
            }
            continue;
        }
        const std::uint8_t b = *p;
        if (b >= 0x80 && encoding_ != TextEncoding::DosCodePage) {
            p = highByte<kObserved>(p, end);
            continue;
        }
        ++p;
        if (b < 32) {
            if (b == kCr) {
                takeLineEnd<kObserved>(LineEnd::CarriageReturn);
            } else if (b == kLf && !after_cr_) {
                takeLineEnd<kObserved>(LineEnd::LineFeed);
            } else if (b == kCtrlZ) {
                takeCtrlZ<kObserved>();
                return p;
            } else if constexpr (kObserved) {
                // A tab, a LF after a CR and the other control bytes are ignored.
                observer_->controlByte(line_, b, after_cr_, false);
            }
            after_cr_ = b == kCr;
            continue;
        }
        takeCharacter<kObserved>(b);
        if (column_ > 1 && !discarding_) {
            p = isUnicode(encoding_) ? copyUtf8Characters(p, end) : copyCharacters(p, end);
        }
    }
    return end;
}

// Inside a line, after its first character, a run of characters only fills the label: no "#"
// is special there. Stops at a control byte, CR, Ctrl-Z or after the 36th character, and at a
// byte above 127 unless the file is read in the DOS code page.
const std::uint8_t* MenuReader::copyCharacters(const std::uint8_t* p, const std::uint8_t* end) {
    const auto room = static_cast<std::ptrdiff_t>(kLabelCapacity + 1 - column_);
    const std::uint8_t* limit = end - p > room ? p + room : end;
    const std::uint8_t* q = p;
    if (encoding_ == TextEncoding::DosCodePage) {
        while (q != limit && *q >= 32) {
            ++q;
        }
    } else {
        while (q != limit && *q >= 32 && *q < 0x80) {
            ++q;
        }
    }
    if (LabelText* label = target()) {
        label->append(p, static_cast<std::size_t>(q - p));
    }
    column_ += static_cast<int>(q - p);
    if (column_ > kLabelCapacity) {
        discarding_ = true;
    }
    return q;
}

// The same for a UTF-8 file: ASCII and the two-byte characters of Latin-1 (U+00A0..U+00FF,
// whose Windows-1252 byte is the code point) go straight to the label. Anything else is left
// to the byte-by-byte path, which also tells an observer about a "?".
const std::uint8_t* MenuReader::copyUtf8Characters(const std::uint8_t* p, const std::uint8_t* end) {
    std::uint8_t converted[kLabelCapacity];
    int n = 0;
    const int room = kLabelCapacity + 1 - column_;
    while (p != end && n < room) {
        const std::uint8_t b = *p;
        if (b >= 32 && b < 0x80) {
            converted[n++] = b;
            ++p;
        } else if ((b == 0xC2 || b == 0xC3) && end - p >= 2 && (p[1] & 0xC0) == 0x80 &&
                   (b == 0xC3 || p[1] >= 0xA0)) {
            converted[n++] = static_cast<std::uint8_t>(((b & 0x03) << 6) | (p[1] & 0x3F));
            p += 2;
        } else {
            break;
        }
    }
    if (LabelText* label = target()) {
        label->append(converted, static_cast<std::size_t>(n));
    }
    column_ += n;
    if (column_ > kLabelCapacity) {
        discarding_ = true;
    }
    return p;
}

// After the 36th character the rest of the line up to a CR, LF or Ctrl-Z is skipped (no other
// control byte is special there), then the line ends there. A byte above 127 in the rest is
// still looked at while the encoding is open, since the first one decides it.
template <bool kObserved>
const std::uint8_t* MenuReader::discard(const std::uint8_t* p, const std::uint8_t* end) {
    if constexpr (kObserved) {
        while (p != end && *p != kCr && *p != kLf && *p != kCtrlZ) {
            const std::uint8_t b = *p;
            if (b >= 0x80 && encoding_ != TextEncoding::DosCodePage) {
                return highByte<true>(p, end); // counts the character, whole
            }
            if (b < 32) {
                observer_->controlByte(line_, b, after_cr_, true);
            } else {
                ++discarded_characters_;
            }
            after_cr_ = false;
            ++p;
        }
    } else if (encoding_ == TextEncoding::Ascii) {
        while (p != end && *p != kCr && *p != kLf && *p != kCtrlZ && *p < 0x80) {
            ++p;
        }
        if (p != end && *p >= 0x80) {
            return highByte<false>(p, end);
        }
    } else {
        p = findLineEnd(p, end);
    }
    if (p == end) {
        return end;
    }
    const std::uint8_t b = *p++;
    discarding_ = false;
    endLine<kObserved>(b == kCr   ? LineEnd::CarriageReturn
                       : b == kLf ? LineEnd::LineFeed
                                  : LineEnd::CtrlZ);
    after_cr_ = b == kCr;
    if (b == kCtrlZ) {
        stopped_ = true;
    }
    return p;
}

// A byte above 127 while the file is not read in the DOS code page: it starts a UTF-8
// sequence, or it is malformed. The first such byte of the file decides the encoding.
template <bool kObserved>
const std::uint8_t* MenuReader::highByte(const std::uint8_t* p, const std::uint8_t* end) {
    const std::uint8_t lead = *p;
    const int length = sequenceLength(lead);
    if (length == 0) {
        if (encoding_ == TextEncoding::Ascii) {
            sequence_offset_ = offsetOf(p);
            decide<kObserved>(TextEncoding::DosCodePage, false);
            return p; // read again, as a byte of the code page
        }
        replaced<kObserved>(lead, true);
        return p + 1;
    }
    sequence_[0] = lead;
    sequence_size_ = 1;
    sequence_length_ = length;
    sequence_offset_ = offsetOf(p);
    return continueSequence<kObserved>(p + 1, end);
}

// Takes the continuation bytes of the current sequence, as far as the chunk reaches.
// Example: E2 82 AC -> U+20AC -> 0x80 ("€"); F0 9F 98 80 -> U+1F600 -> "?".
template <bool kObserved>
const std::uint8_t* MenuReader::continueSequence(const std::uint8_t* p, const std::uint8_t* end) {
    while (sequence_size_ < sequence_length_) {
        if (p == end) {
            return end;
        }
        if (!continues(sequence_[0], sequence_size_, *p)) {
            breakSequence<kObserved>();
            return p; // the byte that broke it is read on its own
        }
        sequence_[sequence_size_++] = *p++;
    }
    sequence_size_ = 0;
    const char32_t cp = decodeSequence(sequence_, sequence_length_);
    if (encoding_ == TextEncoding::Ascii) {
        const bool byte_order_mark = cp == kByteOrderMark && sequence_offset_ == 0;
        decide<kObserved>(TextEncoding::Utf8, byte_order_mark);
        if (byte_order_mark) {
            return p;
        }
    }
    const std::uint8_t c = windows1252Byte(cp);
    if (c == 0) {
        replaced<kObserved>(static_cast<std::uint32_t>(cp), false);
    } else {
        putCharacter<kObserved>(c);
    }
    return p;
}

// The current sequence is not well-formed. As the file's first bytes above 127 they make it
// a DOS file and are its characters; in a UTF-8 file each of them becomes "?".
template <bool kObserved> void MenuReader::breakSequence() {
    const int size = sequence_size_;
    sequence_size_ = 0;
    if (encoding_ == TextEncoding::Ascii) {
        decide<kObserved>(TextEncoding::DosCodePage, false);
        for (int i = 0; i < size; ++i) {
            putCharacter<kObserved>(sequence_[i]);
        }
    } else {
        for (int i = 0; i < size; ++i) {
            replaced<kObserved>(sequence_[i], true);
        }
    }
}

template <bool kObserved> void MenuReader::decide(TextEncoding encoding, bool byte_order_mark) {
    encoding_ = encoding;
    if constexpr (kObserved) {
        observer_->encodingDecided(line_, sequence_offset_, encoding, byte_order_mark);
    }
}

// One character that is not "#" (a byte above 127 or the "?" for one), in a line or in the
// discarded rest of a long line.
template <bool kObserved> void MenuReader::putCharacter(std::uint8_t c) {
    if (discarding_) {
        if constexpr (kObserved) {
            ++discarded_characters_;
        }
        return;
    }
    takeCharacter<kObserved>(c);
}

template <bool kObserved> void MenuReader::replaced(std::uint32_t value, bool malformed) {
    if constexpr (kObserved) {
        if (malformed && bad_unit_next_ < bad_unit_count_) {
            value = bad_units_[bad_unit_next_++]; // the 0xFF that stood for a UTF-16 unit
        }
        if (!discarding_) {
            observer_->characterReplaced(line_, value, malformed);
        }
    }
    putCharacter<kObserved>(kReplacement);
}

// One character byte. A "#" in column 1 opens the next group and leaves the column at 1, so
// "##Name" opens two groups: "#Tools" -> group g+1 named "Tools".
template <bool kObserved> void MenuReader::takeCharacter(std::uint8_t b) {
    after_cr_ = false;
    if (b != kHash && group_ == 0) {
        group_ = 1;
    }
    if (column_ == 1 && b == kHash) {
        ++group_;
        position_ = 1;
        group_line_ = true;
        if constexpr (kObserved) {
            observer_->groupOpened(line_, group_);
        }
        return;
    }
    if (LabelText* label = target()) {
        label->append(b);
    }
    ++column_;
    if (column_ > kLabelCapacity) {
        discarding_ = true;
    }
}

// A CR, or a LF that does not follow a CR. An empty first line still opens group 1.
template <bool kObserved> void MenuReader::takeLineEnd(LineEnd how) {
    if (group_ == 0) {
        group_ = 1;
    }
    endLine<kObserved>(how);
}

template <bool kObserved> void MenuReader::takeCtrlZ() {
    if (group_ == 0) {
        group_ = 1;
    }
    if constexpr (kObserved) {
        if (column_ > 1 || group_line_) {
            observer_->lineEnded(currentLine(LineEnd::CtrlZ));
        }
    }
    stopped_ = true;
}

// After a button line the next line fills the next position, after a group line position 1;
// the line after the spare line (position 11) fills position 1 of the next group.
template <bool kObserved> void MenuReader::endLine(LineEnd how) {
    if constexpr (kObserved) {
        observer_->lineEnded(currentLine(how));
        discarded_characters_ = 0;
        if (how == LineEnd::CarriageReturn || how == LineEnd::LineFeed) {
            ++line_;
        }
    }
    column_ = 1;
    if (group_line_) {
        group_line_ = false;
        position_ = 1;
    } else {
        ++position_;
    }
    if (position_ > kSpareLine) {
        ++group_;
        position_ = 1;
    }
}

// The label a character goes to; none for a spare line or a group beyond 20, whose text has
// no place in the model and is dropped.
LabelText* MenuReader::target() {
    if (group_ > static_cast<std::uint64_t>(kPageCount)) {
        return nullptr;
    }
    const int g = static_cast<int>(group_);
    if (group_line_) {
        return &model_.pageTitle(g - 1);
    }
    return position_ <= kPositionsPerPage ? &model_.buttonLabel(g - 1, position_) : nullptr;
}

LineInfo MenuReader::currentLine(LineEnd how) const {
    LineInfo info;
    info.line = line_;
    info.group = group_;
    info.position = position_;
    info.group_line = group_line_;
    info.characters = column_ - 1;
    info.discarded_characters = discarded_characters_;
    info.end = how;
    return info;
}

namespace {

// The seven DOS letters by table: the finishing pass touches every byte of 220 labels.
constexpr std::array<std::uint8_t, 256> kDosLetters = [] {
    std::array<std::uint8_t, 256> table{};
    for (std::size_t b = 0; b < table.size(); ++b) {
        table[b] = dosLetterToWindows1252(static_cast<std::uint8_t>(b));
    }
    return table;
}();

void convertDosLetters(LabelText& label) {
    const int length = label.length(); // read once: a byte store may alias it
    for (int i = 0; i < length; ++i) {
        label.set(i, kDosLetters[label.at(i)]);
    }
}

} // namespace

// A UTF-8 or UTF-16 file already holds Windows-1252 bytes: converting them again would turn
// "á" into "ß" and "„" into "ä".
void finishMenu(MenuModel& model, TextEncoding encoding) {
    static constexpr std::array<std::uint8_t, kLabelCapacity> kSpaces = [] {
        std::array<std::uint8_t, kLabelCapacity> spaces{};
        spaces.fill(' ');
        return spaces;
    }();
    const bool convert = !isUnicode(encoding);
    for (LabelText& label : model.button_labels) {
        if (convert) {
            convertDosLetters(label);
        }
        label.append(kSpaces.data(), kSpaces.size());
    }
    if (convert) {
        for (LabelText& name : model.page_titles) {
            convertDosLetters(name);
        }
    }
}

// One sequential pass through a fixed buffer, so memory does not grow with the file. A failed
// closing counts as a file that could not be read, as a failed opening does.
MenuFileRead readMenuFile(const std::string& path, MenuModel& model, ReaderObserver* observer) {
    MenuFileRead result;
    InputFile file;
    result.problem = file.open(path);
    if (result.problem != OpenProblem::None) {
        return result;
    }
    result.size = file.size();
    MenuReader reader(model, observer);
    std::vector<std::uint8_t> buffer(kReadBufferSize);
    for (;;) {
        const std::ptrdiff_t n = file.read(buffer.data(), buffer.size());
        if (n < 0) {
            result.read_failed = true;
            break;
        }
        if (n == 0 || !reader.feed(buffer.data(), static_cast<std::size_t>(n))) {
            break;
        }
    }
    if (!file.close()) {
        model = MenuModel{};
        result.problem = OpenProblem::NoAccess;
        return result;
    }
    reader.finish();
    result.encoding = reader.encoding();
    return result;
}

} // namespace winkvor
