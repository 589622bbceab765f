#pragma once

// Inside the Qt backend: the widgets behind the forms classes and the helpers they share.

#include "forms/forms.h"

#include <QAbstractButton>
#include <QColor>
#include <QFont>
#include <QIcon>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QTabBar>
#include <QWidget>

#include <chrono>
#include <string>

class QKeyEvent;
class QStylePainter;
class QPushButton;

namespace forms {

// Pixels at 96 dpi -> this screen's pixels, and back. 1:1 at 96 dpi.
int scaled(int pixels96);
int unscaled(int pixels);
QPoint scaledPoint(Point p);
Point unscaledPoint(QPoint p);
QRect scaledRect(Rect r);

QString toQt(const std::string& utf8);
std::string fromQt(const QString& text);

// Color::buttonFace() -> the palette's Button colour; an RGB triple as given.
QColor toQColor(Color c);

// "MS Sans Serif" -> Liberation Sans, "Courier New" -> Liberation Mono (same metrics), with a
// DejaVu fallback; height is the character height in pixels at 96 dpi.
QFont toQFont(const Font& font);

// QTimer counts in int milliseconds: 40 days -> INT_MAX (24.8 days; the owner re-arms the
// timer for the rest), -5 -> 0.
int clampedTimerMilliseconds(std::chrono::milliseconds delay);

// Fontconfig reads its configuration, the larger part of the first text measurement, in a
// thread of its own while the toolkit starts; the first control waits for it.
void startLoadingFonts();
void waitForFonts();

// The window and application icon, drawn at start: a small grid of buttons with a "K".
QIcon programIcon();

// Flags for drawItemText: a caption's trailing blanks take part in the alignment, as Windows
// lays out a 36-character label padded with blanks.
constexpr int kTextFlags = Qt::TextSingleLine | Qt::TextIncludeTrailingSpaces;

struct ControlImpl {
    QPointer<QWidget> widget;
    Rect bounds;
    Color color = Color::buttonFace();
    Color text_color = Color::windowText();
    std::string text; // a Memo's text as given, line breaks and all
};

bool isCancelButton(const QPushButton& button);

// Roles and names for screen readers: the hand-drawn controls and the windows get interfaces
// of their own (installed once, before the first window is made).
void installAccessibility();
// A caption as a screen reader reads it: "&Word  " -> "Word", "A && B" -> "A & B".
QString accessibleCaption(const QString& caption, bool strip_accel_char);
// Tells a screen reader that the text of a control has changed.
void announceNameChange(QWidget* widget);

template <class W> W* widgetAs(const ControlImpl& impl) {
    return qobject_cast<W*>(impl.widget.data());
}

// A label that paints its caption itself: plain text, or with "&" underlines when asked.
class LabelWidget : public QWidget {
    Q_OBJECT
public:
    explicit LabelWidget(QWidget* parent);
    QString caption;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop;
    bool show_accel_char = false;

protected:
    void paintEvent(QPaintEvent* event) override;
};

// Read-only text that marks its frame in the highlight colour while it has the focus.
class MemoWidget : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit MemoWidget(QWidget* parent);

protected:
    bool event(QEvent* event) override;
};

// A push button drawn by hand: no focus, and the caption never goes through setText, which
// would register the "&" character as a shortcut and click the button a second time.
class SpeedButtonWidget : public QAbstractButton {
    Q_OBJECT
public:
    explicit SpeedButtonWidget(QWidget* parent);
    QString caption;
    std::function<void()> entered;
    std::function<void()> left;
    bool pointer_inside = false;
    // Reports a leave when the pointer is no longer on the button, as after a modal window
    // closes: Qt sends no leave for a move made while this window was blocked.
    void checkPointerLeft();

protected:
    void paintEvent(QPaintEvent* event) override;
    void fitCaption(QPainter& painter, int available) const;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
};

// Tabs no wider than their text needs, so that 20 of them fit one row; the wheel does not
// switch tabs.
class TabBar : public QTabBar {
    Q_OBJECT
public:
    explicit TabBar(QWidget* parent);

protected:
    QSize tabSizeHint(int index) const override;
    QSize minimumTabSizeHint(int index) const override;
    void wheelEvent(QWheelEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void drawTab(QStylePainter& painter, int index) const;
};

// The tab strip on top and a framed page below; child controls lie on the widget itself, at
// positions from its own upper left corner.
class TabControlWidget : public QWidget {
    Q_OBJECT
public:
    explicit TabControlWidget(QWidget* parent);
    TabBar* bar;
    bool setting_index = false; // true while the program, not the user, moves the selection
    std::function<void()> changed;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;

private:
    void placeBar();
    void stepPage(int step); // Ctrl+Tab and Ctrl+Page Down: the next page, round the end
};

// The top-level window behind a Form.
class FormWidget : public QWidget {
    Q_OBJECT
public:
    explicit FormWidget(Form& form);

    Form* form;
    bool ownsEveryKey() const; // every key goes to the form: no control can take the focus

signals:
    void closed();
    void hidden();

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void deliverKey(QKeyEvent* event);
    bool clickCancelButton();
    void keepInsideScreen();
    bool context_menu_pending = false; // right button pressed, menu due at its release
};

struct FormImpl {
    QPointer<FormWidget> widget;
    ControlImpl client;
    std::string caption;
    bool centered = false;
    bool has_position = false;
    Point position;
    bool dialog_frame = false;
    bool stay_on_top = false;
    bool modal_type = false; // shown modally at least once: a dialog for the window manager
    bool placed = false;
    const Form* owner = nullptr;        // centred over this one at every showing
    QPointer<QWidget> accessible_focus; // where a screen reader is told the keyboard acts
    bool keep_inside = false; // placed by the program: checked against the screen once framed

    Qt::WindowFlags windowFlags() const;
    void applyWindowFlags();
    void placeForShow();
};

} // namespace forms
