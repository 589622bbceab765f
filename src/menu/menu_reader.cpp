#include "menu/menu_reader.h"

#include "menu/codepage.h"

#include <cstring>
#include <vector>

namespace winkvor {

namespace {

constexpr std::uint8_t kCr = 13;
constexpr std::uint8_t kCtrlZ = 26;
constexpr std::uint8_t kHash = '#';
constexpr int kSpareLine = kPositionsPerGroup + 1;
constexpr std::size_t kReadBufferSize = 64 * 1024;

// LF, tab and the other control bytes are neither characters nor line ends.
bool ignored(std::uint8_t b) {
    return b < 32 && b != kCr && b != kCtrlZ;
}

// The first CR or Ctrl-Z in [p, end), or end. memchr keeps skipping a long line cheap.
const std::uint8_t* findCrOrCtrlZ(const std::uint8_t* p, const std::uint8_t* end) {
    const auto* cr =
        static_cast<const std::uint8_t*>(std::memchr(p, kCr, static_cast<std::size_t>(end - p)));
    const std::uint8_t* limit = cr != nullptr ? cr : end;
    const auto* z = static_cast<const std::uint8_t*>(
        std::memchr(p, kCtrlZ, static_cast<std::size_t>(limit - p)));
    return z != nullptr ? z : limit;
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
    const std::uint8_t* end = data + size;
    const std::uint8_t* p = observer_ != nullptr ? scan<true>(data, end) : scan<false>(data, end);
    if (stopped_ && observer_ != nullptr) {
        observer_->fileEnded(line_, offset_ + static_cast<std::uint64_t>(p - data) - 1, true);
    }
    offset_ += size;
    return !stopped_;
}

void MenuReader::finish() {
    if (finished_) {
        return;
    }
    if (!stopped_) {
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
    finishMenu(model_);
}

// Runs the reading pass over one chunk; returns where it stopped (after a Ctrl-Z) or end.
template <bool kObserved>
const std::uint8_t* MenuReader::scan(const std::uint8_t* p, const std::uint8_t* end) {
    while (p != end) {
        if constexpr (!kObserved) {
            if (group_ > static_cast<std::uint64_t>(kGroupCount)) {
                // g never shrinks, so nothing can be stored any more: only a Ctrl-Z matters.
                const void* z = std::memchr(p, kCtrlZ, static_cast<std::size_t>(end - p));
                if (z == nullptr) {
                    return end;
                }
                stopped_ = true;
                return static_cast<const std::uint8_t*>(z) + 1;
            }
        }
        if (discarding_) {
            p = discard<kObserved>(p, end);
            if (stopped_) {
                return p;
            }
            continue;
        }
        const std::uint8_t b = *p++;
        if (ignored(b)) {
            if constexpr (kObserved) {
                observer_->controlByte(line_, b, after_cr_, false);
                after_cr_ = false;
            }
            continue;
        }
        take<kObserved>(b);
        if (stopped_) {
            return p;
        }
        if (column_ > 1 && !discarding_) {
            p = copyCharacters(p, end);
        }
    }
    return end;
}

// Inside a line, after its first character, a run of characters only fills the label: no "#"
// is special there. Stops at a control byte, CR, Ctrl-Z or after the 36th character.
const std::uint8_t* MenuReader::copyCharacters(const std::uint8_t* p, const std::uint8_t* end) {
    const auto room = static_cast<std::ptrdiff_t>(kLabelCapacity + 1 - column_);
    const std::uint8_t* limit = end - p > room ? p + room : end;
    const std::uint8_t* q = p;
    while (q != limit && *q >= 32) {
        ++q;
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

// After the 36th character the rest of the line up to a CR or Ctrl-Z is skipped as it stands
// (no control byte is special there), then the line ends as at a CR.
template <bool kObserved>
const std::uint8_t* MenuReader::discard(const std::uint8_t* p, const std::uint8_t* end) {
    if constexpr (kObserved) {
        while (p != end && *p != kCr && *p != kCtrlZ) {
            if (*p < 32) {
                observer_->controlByte(line_, *p, after_cr_, true);
            } else {
                ++discarded_characters_;
            }
            after_cr_ = false;
            ++p;
        }
    } else {
        p = findCrOrCtrlZ(p, end);
    }
    if (p == end) {
        return end;
    }
    const std::uint8_t b = *p++;
    discarding_ = false;
    endLine<kObserved>(b == kCr ? LineEnd::CarriageReturn : LineEnd::CtrlZ);
    if constexpr (kObserved) {
        after_cr_ = b == kCr;
    }
    if (b == kCtrlZ) {
        stopped_ = true;
    }
    return p;
}

// One byte that is a character, a CR or a Ctrl-Z. A "#" in column 1 opens the next group and
// leaves the column at 1, so "##Name" opens two groups: "#Tools" -> group g+1 named "Tools".
template <bool kObserved> void MenuReader::take(std::uint8_t b) {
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
    } else if (b != kCr && b != kCtrlZ) {
        if (LabelText* label = target()) {
            label->append(b);
        }
        ++column_;
        if (column_ > kLabelCapacity) {
            discarding_ = true;
        }
    }
    if constexpr (kObserved) {
        after_cr_ = b == kCr;
    }
    if (b == kCr) {
        endLine<kObserved>(LineEnd::CarriageReturn);
    } else if (b == kCtrlZ) {
        if constexpr (kObserved) {
            if (column_ > 1 || group_line_) {
                observer_->lineEnded(currentLine(LineEnd::CtrlZ));
            }
        }
        stopped_ = true;
    }
}

// After a button line the next line fills the next position, after a group line position 1;
// the line after the spare line (position 11) fills position 1 of the next group.
template <bool kObserved> void MenuReader::endLine(LineEnd how) {
    if constexpr (kObserved) {
        observer_->lineEnded(currentLine(how));
        discarded_characters_ = 0;
        if (how == LineEnd::CarriageReturn) {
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
    if (group_ > static_cast<std::uint64_t>(kGroupCount)) {
        return nullptr;
    }
    const int g = static_cast<int>(group_);
    if (group_line_) {
        return &model_.groupName(g);
    }
    return position_ <= kPositionsPerGroup ? &model_.buttonLabel(g, position_) : nullptr;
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

void finishMenu(MenuModel& model) {
    for (LabelText& label : model.button_labels) {
        for (int i = 0; i < label.length(); ++i) {
            label.set(i, dosLetterToWindows1252(label.at(i)));
        }
        while (label.append(' ')) {
        }
    }
    for (LabelText& name : model.group_names) {
        for (int i = 0; i < name.length(); ++i) {
            name.set(i, dosLetterToWindows1252(name.at(i)));
        }
    }
}

// One sequential pass through a fixed buffer, so memory does not grow with the file.
bool readMenuFile(InputFile& file, MenuModel& model, ReaderObserver* observer) {
    MenuReader reader(model, observer);
    bool ok = file.isOpen();
    if (ok) {
        std::vector<std::uint8_t> buffer(kReadBufferSize);
        for (;;) {
            const std::ptrdiff_t n = file.read(buffer.data(), buffer.size());
            if (n < 0) {
                ok = false;
                break;
            }
            if (n == 0 || !reader.feed(buffer.data(), static_cast<std::size_t>(n))) {
                break;
            }
        }
    }
    file.close();
    reader.finish();
    return ok;
}

bool readMenuFile(const std::string& path, MenuModel& model, ReaderObserver* observer) {
    InputFile file;
    file.open(path);
    return readMenuFile(file, model, observer);
}

} // namespace winkvor
