#include "terminal/terminfo_posix.h"

#include "text/translate.h"

#include <cstdlib>
#include <curses.h>
#include <term.h>

namespace winkvor::term {

namespace {

// A paste comes between two markers, so that its text is not typed: it never chooses. A
// terminal without bracketed paste ignores the mode, as every unknown one.
constexpr char kBracketedPasteOn[] = "\033[?2004h";
constexpr char kBracketedPasteOff[] = "\033[?2004l";

std::string* sink = nullptr;

int collect(int c) {
    sink->push_back(static_cast<char>(c));
    return c;
}

bool present(const char* cap) {
    return cap != nullptr && cap != reinterpret_cast<char*>(-1);
}

void append(std::string& out, const char* name) {
    // tigetstr takes a non-const name in older headers.
    char* cap = tigetstr(const_cast<char*>(name));
    if (present(cap)) {
        sink = &out;
        tputs(cap, 1, collect);
        sink = nullptr;
    }
}

// TERM as it may appear in a message: printable ASCII only.
std::string printable(const char* text) {
    std::string out;
    for (const char* p = text; *p != '\0' && out.size() < 40; ++p) {
        out += (*p >= 0x20 && *p < 0x7F) ? *p : '?';
    }
    return out;
}

} // namespace

std::string terminfoProblem(int fd) {
    const char* name = std::getenv("TERM");
    if (name == nullptr || *name == '\0') {
        return tr("TERM ist nicht gesetzt");
    }
    int error = 0;
    if (setupterm(name, fd, &error) != OK) {
        return trf("TERM=%s ist unbekannt", {printable(name)});
    }
    const bool addressable = present(tigetstr(const_cast<char*>("cup"))) &&
                             tigetflag(const_cast<char*>("hc")) <= 0 &&
                             tigetflag(const_cast<char*>("gn")) <= 0;
    del_curterm(cur_term);
    if (!addressable) {
        return trf("TERM=%s kann den Cursor nicht setzen", {printable(name)});
    }
    return {};
}

TerminalDescription describeTerminal(int fd) {
    TerminalDescription out;
    int error = 0;
    if (setupterm(nullptr, fd, &error) == OK) {
        out.mouse = present(tigetstr(const_cast<char*>("kmous")));
        out.restore = restoreSequence(out.mouse);
        del_curterm(cur_term);
    }
    return out;
}

std::string startSequence(bool full, bool mouse) {
    std::string out;
    if (full) {
        append(out, "smcup");
        append(out, "civis");
    }
    out += kBracketedPasteOn;
    if (mouse) {
        out += "\033[?1000h\033[?1003h\033[?1006h";
    }
    return out;
}

std::string restoreSequence(bool mouse) {
    std::string out;
    append(out, "sgr0");
    out += kBracketedPasteOff;
    if (mouse) {
        out += "\033[?1006l\033[?1003l\033[?1002l\033[?1000l";
    }
    append(out, "rmkx");
    append(out, "cnorm");
    if (present(tigetstr(const_cast<char*>("rmcup")))) {
        // A terminal that ignores the alternate screen (GNU screen, tmux with it switched off)
        // keeps the menu: the next output starts at the left edge of its cleared last row.
        // Where the alternate screen works, this happens there and goes with it.
        if (char* down = tigetstr(const_cast<char*>("cud")); present(down)) {
            sink = &out;
            tputs(tiparm(down, 999), 1, collect);
            sink = nullptr;
        }
        out += '\r';
        append(out, "el");
        append(out, "rmcup");
    } else {
        append(out, "clear");
    }
    return out;
}

} // namespace winkvor::term
