#include "forms/qt/backend.h"
#include "forms/qt/display_check.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QBackingStore>
#include <QGuiApplication>
#include <QTimer>
#include <QWindow>
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
#include <QtGui/qguiapplication_platform.h>
#endif
#if QT_CONFIG(sessionmanager)
#include <QSessionManager>
#endif

#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
#include <csignal>
#include <unistd.h>
#include <xcb/xcb.h>
#endif

namespace forms {

namespace {

// Watches every window of the program for the user's hand on keyboard or mouse. One movement
// may count more than once: an event reaches the window, then a widget and its parents.
class InputWatcher : public QObject {
public:
    explicit InputWatcher(std::function<void()> seen) : seen_(std::move(seen)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::MouseButtonPress:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
            seen_();
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> seen_;
};

// The toolkit's own messages (a missing XDG_RUNTIME_DIR under cron, su or ssh, font or theme
// notes) stay off the caller's stderr: a script reads it. A fatal one, such as a platform
// plugin that cannot connect to its display, ends with one line of the program's own and exit
// code 255 instead of an abort and a core dump.
GiveUp give_up_hook = nullptr;
QString failed_display; // the display the platform plugin could not open, if it said so

[[noreturn]] void giveUp(const char* reason) {
    if (give_up_hook != nullptr) {
        give_up_hook(reason);
    }
    std::fflush(nullptr);
    std::_Exit(255);
}

void toolkitMessage(QtMsgType type, const QMessageLogContext&, const QString& message) {
    const QLatin1String no_display("could not connect to display");
    if (message.startsWith(no_display)) {
        failed_display = message.mid(no_display.size()).trimmed();
    }
    // Qt says this and then calls exit(1) when the X server has gone under an open window.
    if (message.startsWith(QLatin1String("The X11 connection broke"))) {
        giveUp("the connection to the display was lost");
    }
    if (type != QtFatalMsg) {
        return;
    }
    const QString reason = failed_display.isNull()
                               ? message.section(QLatin1Char('\n'), 0, 0)
                               : QStringLiteral("cannot open display ") + failed_display;
    giveUp(reason.toLocal8Bit().constData());
}

// Whether the main window is on the screen: shown to the user (exposed), its pixels held in a
// backing store that could be made, and, on X11, mapped as the X server itself answers after
// every drawing request sent before. Where memory is short any of these may fail after the
// first paint event, and a window that is not on the screen must stay under the start bound.
bool onTheScreen(QWidget& window) {
    const QWindow* handle = window.windowHandle();
    if (handle == nullptr || !handle->isExposed()) {
        return false;
    }
    QBackingStore* store = window.backingStore();
    if (store == nullptr || store->paintDevice() == nullptr || store->paintDevice()->width() <= 0) {
        return false;
    }
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    if (const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()) {
        xcb_connection_t* connection = x11->connection();
        const auto id = static_cast<xcb_window_t>(window.winId());
        xcb_get_window_attributes_reply_t* reply = xcb_get_window_attributes_reply(
            connection, xcb_get_window_attributes(connection, id), nullptr);
        const bool viewable = reply != nullptr && reply->map_state == XCB_MAP_STATE_VIEWABLE;
        std::free(reply);
        return viewable;
    }
#endif
    return true;
}

// Tells once, when the main window is on the screen: looked at after its first paint has been
// done with all its controls (the look is queued while the window paints and runs when the
// painting has returned), and again at short intervals until it is.
class FirstPaintWatcher : public QObject {
public:
    FirstPaintWatcher(QWidget& window, std::function<void()> drawn)
        : window_(window), drawn_(std::move(drawn)) {
        again_.setInterval(50);
        QObject::connect(&again_, &QTimer::timeout, this, [this] { look(); });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && drawn_) {
            QMetaObject::invokeMethod(
                this, [this] { look(); }, Qt::QueuedConnection);
            watched->removeEventFilter(this);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void look() {
        if (!drawn_) {
            return;
        }
        if (!onTheScreen(window_)) {
            again_.start();
            return;
        }
        again_.stop();
        std::exchange(drawn_, nullptr)();
    }

    QWidget& window_;
    std::function<void()> drawn_;
    QTimer again_;
};

#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
// A main window that another program destroys (xdotool windowclose, a kill from a window
// list) leaves nothing to show or to close: the process ends as when the display is lost.
class WindowLossWatcher : public QAbstractNativeEventFilter {
public:
    explicit WindowLossWatcher(const QWidget& window) : window_(window) {}

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t") {
            return false;
        }
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7f) != XCB_DESTROY_NOTIFY) {
            return false;
        }
        const auto* destroyed = static_cast<const xcb_destroy_notify_event_t*>(message);
        // Qt's own re-creation of a window leaves a new id behind; this id is then gone.
        if (window_.internalWinId() != 0 && destroyed->window == window_.internalWinId()) {
            giveUp(nullptr);
        }
        return false;
    }

private:
    const QWidget& window_;
};
#endif

// Without a session bus Qt's accessibility bridge tries to launch one through dbus-launch,
// which costs the start-up several milliseconds and starts a daemon for nothing. Where a bus
// is running (the address is set, or the standard socket exists) nothing changes.
void avoidSessionBusLaunch() {
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    if (std::getenv("DBUS_SESSION_BUS_ADDRESS") != nullptr) {
        return;
    }
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR")) {
        const std::string socket = std::string(runtime) + "/bus";
        if (::access(socket.c_str(), F_OK) == 0) {
            return;
        }
    }
    ::setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 0);
#endif
}

// Qt's own event loop instead of GLib's. Where memory runs out, GLib reports the failure with
// a message it cannot allocate either, and recurses until a thread's stack overflows, where no
// signal handler can run: the process would end with 139, a button number to a shell. A caller
// who sets QT_NO_GLIB keeps the choice.
void avoidGLibEventLoop() {
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    ::setenv("QT_NO_GLIB", "1", 0);
#endif
}

class QtApplication : public Application {
public:
    explicit QtApplication(const char* program) : program_(program != nullptr ? program : "") {
        argv_[0] = program_.data();
        qInstallMessageHandler(toolkitMessage);
        startLoadingFonts(); // beside the toolkit's own start, on another core
        app_ = std::make_unique<QApplication>(argc_, argv_);
        QApplication::setQuitOnLastWindowClosed(false);
        QApplication::setWindowIcon(programIcon());
        watcher_ = std::make_unique<InputWatcher>([this] {
            if (onUserInput) {
                onUserInput();
            }
        });
        app_->installEventFilter(watcher_.get());
    }

    ~QtApplication() override {
        waitForFonts();
        app_->removeEventFilter(watcher_.get());
    }

    // The application name is the X11 window class; it is taken when the first window is
    // created. setApplicationDisplayName would append it to every caption.
    void setTitle(const std::string& title) override {
        QCoreApplication::setApplicationName(toQt(title));
    }

    int run(Form& main_form) override {
        auto* window = static_cast<FormWidget*>(main_form.nativeHandle());
        if (window == nullptr) {
            return 0;
        }
        QObject context;
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
        WindowLossWatcher loss_watcher(*window); // removes itself when it goes
        app_->installNativeEventFilter(&loss_watcher);
#endif
        FirstPaintWatcher paint_watcher(*window, onMainFormDrawn);
        if (onMainFormDrawn) {
            window->installEventFilter(&paint_watcher);
        }
        QObject::connect(window, &FormWidget::closed, &context, [] { QCoreApplication::exit(0); });
#if QT_CONFIG(sessionmanager)
        // Logging out asks the main form, as its close box would; a refusal cancels the logout
        // where the session manager allows it.
        QObject::connect(app_.get(), &QGuiApplication::commitDataRequest, &context,
                         [window](QSessionManager& manager) {
                             if (window->isVisible() && !window->close() &&
                                 manager.allowsInteraction()) {
                                 manager.cancel();
                             }
                         });
#endif
        QObject::connect(app_.get(), &QCoreApplication::aboutToQuit, &context, [window] {
            if (window->isVisible()) {
                window->close();
            }
        });
        if (!window->isVisible()) {
            main_form.show();
        }
        if (!window->isVisible()) {
            return 0;
        }
        return QApplication::exec();
    }

private:
    // QApplication gets the program name only: the menu's own parameters must not be taken
    // for Qt options ("-style", "-reverse", ...) and removed.
    std::string program_;
    int argc_ = 1;
    char* argv_[2] = {nullptr, nullptr};
    std::unique_ptr<QApplication> app_;
    std::unique_ptr<InputWatcher> watcher_;
};

} // namespace

std::unique_ptr<Application> Application::create(int& argc, char** argv, GiveUp give_up,
                                                 std::string& why_not) {
    if (QCoreApplication::instance() != nullptr) {
        why_not = "the application exists already";
        return nullptr;
    }
    if (!displayAvailable(why_not)) {
        return nullptr;
    }
    avoidSessionBusLaunch();
    avoidGLibEventLoop();
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    // A display that goes away under the window: a request written to its socket fails, the
    // connection reports the loss and the program ends with its line, instead of ending by
    // SIGPIPE in the middle of the write with nothing said.
    std::signal(SIGPIPE, SIG_IGN);
#endif
    const char* program = argc > 0 && argv != nullptr ? argv[0] : "WinKvor";
    give_up_hook = give_up;
    return std::make_unique<QtApplication>(program);
}

} // namespace forms
