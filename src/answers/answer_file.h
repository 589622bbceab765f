#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace winkvor::answers {

// The line an answered call takes from its answer file, or why it takes none.
struct TakenLine {
    enum class Outcome : std::uint8_t {
        Taken,    // `text` is line `line`, and no other call takes it again
        NoneLeft, // every answer is taken; `line` is the one after the file's last
        Failed,   // `problem` says why; `line` is the one after the last taken (1 at first)
    };
    Outcome outcome = Outcome::Failed;
    std::uint64_t line = 0;
    std::string text;    // UTF-8, without its line end
    std::string problem; // in the user's language
};

// Takes the next unused line of the answer file: the first one after the last line taken that
// is neither blank nor a comment. Each line is taken once, in order, also by processes that
// start at the same moment: the file is locked while a line is taken, and the number of the
// last line taken is kept beside it, in "<path>.taken", which is replaced in one step (a new
// file renamed over the old one), so that a process killed on the way has taken its line or
// has not. When the answer file has been written anew since (another size or time of change),
// it is read from its first line again.
TakenLine takeNextLine(const std::string& path);

// Where the position of an answer file is kept.
std::string positionPath(const std::string& answer_path);

// What the answer file looked like when its last line was taken.
struct FileStamp {
    std::uint64_t size = 0;
    std::int64_t modified = 0; // the platform's time of the last change, in its finest unit
    friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

struct Position {
    std::uint64_t line = 0; // the last line taken; 0 for none
    FileStamp stamp;
    friend bool operator==(const Position&, const Position&) = default;
};

// The position file's text, readable for a person: "line 3\nsize 42\nmodified 1734...\n".
std::string positionText(const Position& position);
// Nothing when the text is not one that positionText wrote.
std::optional<Position> parsePosition(std::string_view text);

// An answer file's bytes as UTF-8: without a UTF-8 byte order mark, and UTF-16 with a byte order
// mark (as PowerShell 5 writes with ">") turned into UTF-8. Other bytes stay as they are.
std::string answerText(std::string_view bytes);

// The first line after line `after` that is neither blank nor a comment. Lines end at LF, CR LF
// or CR and count from 1. Without one: not found, and `line` is the one after the last line.
struct NextLine {
    bool found = false;
    std::uint64_t line = 0;
    std::string text;
    friend bool operator==(const NextLine&, const NextLine&) = default;
};
NextLine nextAnswerLine(std::string_view text, std::uint64_t after);

} // namespace winkvor::answers
