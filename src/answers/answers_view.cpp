#include "answers/answers_view.h"

#include "answers/answer_file.h"
#include "answers/answering.h"
#include "answers/environment.h"
#include "engine/menu_driver.h"
#include "menu/printable.h"
#include "platform/environment.h"
#include "start_exit/exit_codes.h"
#include "start_exit/leaving.h"
#include "start_exit/process_end.h"
#include "start_exit/standard_streams.h"
#include "text/translate.h"
#include "trace/trace.h"

namespace winkvor::answers {

namespace {

// The help window is modal: its OK button (Enter, and Esc as its cancel key) and its close box
// close it, and nothing reaches the menu behind it.
MenuUpdate inHelp(MenuEngine& engine, const Intent& intent) {
    const bool closes = (intent.kind == Intent::Kind::Key &&
                         (intent.key == Key::Escape || intent.key == Key::Enter)) ||
                        intent.kind == Intent::Kind::CloseBox;
    return closes ? engine.closeHelp() : MenuUpdate{};
}

MenuUpdate apply(MenuEngine& engine, const Intent& intent) {
    if (engine.helpOpen()) {
        return inHelp(engine, intent);
    }
    switch (intent.kind) {
    case Intent::Kind::Key:
        return engine.key(intent.key);
    case Intent::Kind::Character:
        return engine.character(static_cast<char32_t>(intent.value));
    case Intent::Kind::Accelerator:
        return engine.accelerator(static_cast<char32_t>(intent.value));
    case Intent::Kind::Click: {
        const int page = (intent.value - 1) / kPositionsPerPage;
        engine.showPage(page);
        return engine.clickButton(intent.value - page * kPositionsPerPage);
    }
    case Intent::Kind::CloseBox:
        return engine.close();
    case Intent::Kind::TimeRunsOut:
        if (!engine.timeoutRunning()) {
            return {};
        }
        // As if the whole time-out passed without input, and a little more.
        return engine.tick(MenuEngine::Clock::now() +
                           std::chrono::seconds(engine.startup().timeout_seconds + 1));
    }
    return {};
}

std::string whyNoEnd(const MenuEngine& engine, const Intent& last) {
    if (last.kind == Intent::Kind::TimeRunsOut) {
        return engine.errorMode() ? tr("im Fehlermodus läuft keine Zeitgrenze")
                                  : tr("der Aufruf hat keine Zeitgrenze");
    }
    if (last.kind == Intent::Kind::Click && engine.errorMode()) {
        return trf("im Fehlermodus (Fehler 0%d) wählt keine Schaltfläche etwas; esc schließt "
                   "das Menü",
                   {engine.startup().error_code});
    }
    return tr("die Tasten verlassen das Menü nicht");
}

// The line taken from the file ends nothing: the trace and one line on stderr say why.
[[noreturn]] void giveUp(const std::string& file, const TakenLine& taken,
                         const std::string& problem) {
    trace::answered(file, taken.line, taken.text, problem);
    writeErrorLine(trf("WinKvor: Antwortdatei \"%s\", Zeile %d: %s",
                       {printableFileName(file, Unprintable::QuestionMark), taken.line, problem}));
    terminateProcess(kExitCouldNotRun);
}

} // namespace

Answered answer(MenuEngine& engine, const std::vector<Intent>& intents) {
    for (std::size_t i = 0; i < intents.size(); ++i) {
        const MenuUpdate update = apply(engine, intents[i]);
        if (update.ending == Ending::None) {
            continue;
        }
        if (i + 1 < intents.size()) {
            return {{},
                    trf("Taste %d von %d verlässt das Menü schon; die Tasten danach kämen "
                        "nicht mehr an",
                        {i + 1, intents.size()})};
        }
        return {update, {}};
    }
    return {{},
            intents.empty() ? std::string(tr("die Tasten verlassen das Menü nicht"))
                            : whyNoEnd(engine, intents.back())};
}

int runAnswers(const std::string& answer_file, const Parameters& params) {
    const TakenLine taken = takeNextLine(answer_file);
    if (taken.outcome != TakenLine::Outcome::Taken) {
        const std::string problem = taken.outcome == TakenLine::Outcome::NoneLeft
                                        ? std::string(tr("keine Antwort mehr übrig"))
                                        : taken.problem;
        giveUp(answer_file, taken, problem);
    }
    trace::answered(answer_file, taken.line, taken.text);
    const AnswerLine line = parseAnswerLine(taken.text);
    if (line.kind != AnswerLine::Kind::Answer) {
        giveUp(answer_file, taken, line.problem);
    }
    MenuEngine engine(params);
    engine.start();
    // The same line on stderr as where the menu is shown.
    if (const std::string error = engine.errorLine(); !error.empty()) {
        writeErrorLine(error);
    }
    // The whole line is one input: it ends the menu, or nothing of it is carried out.
    MenuDriver driver(engine);
    std::string problem;
    driver.input([&] {
        Answered answered = answer(engine, line.intents);
        problem = std::move(answered.problem);
        return answered.ending;
    });
    if (!problem.empty()) {
        giveUp(answer_file, taken, problem);
    }
    return kExitNoChoice; // a choice and the time-out have ended the process in the driver
}

std::optional<int> answerFromFileIfAsked(const Parameters& params) {
    const std::optional<std::string> answer_file = platform::environmentVariable(kAnswersVariable);
    if (!answer_file) {
        return std::nullopt;
    }
    const int code = runAnswers(*answer_file, params);
    finalReturn();
    trace::finish(code);
    return code;
}

} // namespace winkvor::answers
