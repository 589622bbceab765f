// Feeds arbitrary bytes to the reading of answer files: each line to the answer-line parser,
// the whole as an answer file's text. A line is skipped, an answer of well-formed intents, or
// a mistake named in one printable line; never a crash and never an intent out of range.
#include "answers/answer_file.h"
#include "answers/answer_line.h"
#include "engine/keys.h"
#include "menu/codepage.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

void require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

bool isMenuKey(winkvor::Key key) {
    using winkvor::Key;
    for (const Key known : {Key::Enter, Key::Escape, Key::PageUp, Key::PageDown, Key::Home,
                            Key::End, Key::Up, Key::Down, Key::Left, Key::Right, Key::F1}) {
        if (key == known) {
            return true;
        }
    }
    return false;
}

// The problem goes into one line on stderr: whole UTF-8 characters, no control characters.
void checkProblem(std::string_view problem) {
    require(!problem.empty());
    for (std::size_t i = 0; i < problem.size();) {
        const std::size_t length = winkvor::utf8SequenceLength(problem, i);
        require(length != 0);
        const auto b = static_cast<unsigned char>(problem[i]);
        require(b >= 0x20 && b != 0x7F);
        i += length;
    }
}

void checkLine(std::string_view text) {
    using winkvor::answers::AnswerLine;
    using Kind = winkvor::answers::Intent::Kind;
    const AnswerLine line = winkvor::answers::parseAnswerLine(text);
    switch (line.kind) {
    case AnswerLine::Kind::Skip:
        require(line.intents.empty() && line.problem.empty());
        break;
    case AnswerLine::Kind::Invalid:
        require(line.intents.empty());
        checkProblem(line.problem);
        break;
    case AnswerLine::Kind::Answer:
        require(!line.intents.empty() && line.problem.empty());
        for (const auto& intent : line.intents) {
            switch (intent.kind) {
            case Kind::Click:
                require(line.intents.size() == 1 && intent.value >= 1 && intent.value <= 200);
                break;
            case Kind::Key:
                require(isMenuKey(intent.key) && intent.value == 0);
                break;
            case Kind::Character:
            case Kind::Accelerator:
                require(intent.value >= 0x20 && intent.value != 0x7F && intent.value <= 0x10FFFF);
                break;
            case Kind::CloseBox:
            case Kind::TimeRunsOut:
                require(intent.value == 0);
                break;
            }
        }
        break;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    checkLine(bytes.substr(0, bytes.find_first_of("\r\n")));
    // Every line of the file in turn: each later than the one before, each one of its lines.
    const std::string text = winkvor::answers::answerText(bytes);
    std::uint64_t after = 0;
    for (;;) {
        const winkvor::answers::NextLine next = winkvor::answers::nextAnswerLine(text, after);
        require(next.line > after);
        if (!next.found) {
            break;
        }
        require(next.text.find_first_of("\r\n") == std::string::npos);
        checkLine(next.text);
        require(winkvor::answers::parseAnswerLine(next.text).kind !=
                winkvor::answers::AnswerLine::Kind::Skip);
        after = next.line;
    }
    // Whatever a position file holds is read whole or refused, and what is written reads back.
    if (const auto position = winkvor::answers::parsePosition(bytes)) {
        require(winkvor::answers::parsePosition(winkvor::answers::positionText(*position)) ==
                position);
    }
    return 0;
}
