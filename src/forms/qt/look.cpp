/*
 * Converts between the forms' own units, strings, colours and fonts and those of Qt, and draws the
 * program's icon. Sizes and positions are held in 96-dpi pixels and multiplied by one scale factor
 * on the way to Qt, divided by it on the way back. The font list can be loaded on a background
 * thread, which the FormWidget constructor joins before any text is measured.
 */
#include "forms/qt/backend.h"

#include <QApplication>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QScreen>

#include <cmath>
#include <thread>

#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
#include <dlfcn.h>
#endif

namespace forms {

namespace {

// Qt 6 already works in device-independent pixels, so this is 1.0 unless the platform
// reports a logical dpi other than 96.
double scaleFactor() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        return 1.0;
    }
    // 120 dpi gives 1.25. The result is always above zero, which unscaled() needs for its
    // division.
    const double dpi = screen->logicalDotsPerInch();
    return dpi > 0 ? dpi / 96.0 : 1.0;
}

// Halves round away from zero: at a factor of 1.25, 10 becomes 12.5 and then 13, and unscaled(13)
// is 10.4, so 10 again.
int roundToInt(double value) {
    return static_cast<int>(std::lround(value));
}

struct FontMapping {
    const char* family;
    const char* replacement;
    QFont::StyleHint hint;
};

constexpr FontMapping kFontMappings[] = {
    {"MS Sans Serif", "Liberation Sans", QFont::SansSerif},
    {"Courier New", "Liberation Mono", QFont::TypeWriter},
};

// A panel with a "K" over two columns of three buttons: the menu's look in small.
void paintIcon(QPixmap& pixmap) {
    const int size = pixmap.width();
    // One unit is a sixteenth of the icon's width, so the same coordinates serve each size; pen
    // widths are kept at one pixel or more.
    const double u = size / 16.0;
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing, size > 16);
    p.setPen(QPen(QColor(64, 64, 64), std::max(1.0, u * 0.75)));
    p.setBrush(QColor(192, 220, 192));
    p.drawRect(QRectF(0.5, 0.5, size - 1.0, size - 1.0));
    p.setBrush(QColor(224, 224, 224));
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 2; ++col) {
            // Columns start at 2 and 8 units, rows at 6.5, 9.5 and 12.5, which leaves a gap of one
            // unit between buttons.
            p.drawRect(QRectF(u * (2 + col * 6), u * (6.5 + row * 3), u * 5, u * 2));
        }
    }
    // The "K" is drawn as three strokes: a font would have to be found and loaded for it, before
    // the window can be shown.
    QPen letter(QColor(0, 96, 0), std::max(1.0, u * 1.25));
    letter.setCapStyle(Qt::FlatCap);
    p.setPen(letter);
    p.setBrush(Qt::NoBrush);
    const double left = u * 6;
    const double top = u * 1;
    const double bottom = u * 5.5;
    const double mid = (top + bottom) / 2;
    p.drawLine(QPointF(left, top), QPointF(left, bottom));
    p.drawLine(QPointF(left + u * 0.5, mid), QPointF(left + u * 4, top));
    p.drawLine(QPointF(left + u * 0.5, mid), QPointF(left + u * 4, bottom));
}

// Must be joined before the program ends: destroying a std::thread that is still joinable calls
// std::terminate. Nothing locks it, so starting and waiting belong on the same thread.
std::thread font_loader;

} // namespace

void startLoadingFonts() {
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    // Assigning to a thread that is still joinable would also terminate the program.
    if (font_loader.joinable()) {
        return;
    }
    font_loader = std::thread([] {
        // Qt's own fontconfig; FcInit loads the configuration and the font list once a process.
        void* fontconfig = dlopen("libfontconfig.so.1", RTLD_NOW | RTLD_LOCAL);
        // A missing library is no error here; the thread just ends and nothing has been loaded
        // ahead.
        if (fontconfig == nullptr) {
            return;
        }
        using Init = int (*)();
        if (auto init = reinterpret_cast<Init>(dlsym(fontconfig, "FcInit"))) {
            init();
        }
    });
#endif
}

// Does nothing if no load was started or it was already joined, so each new form may call it.
void waitForFonts() {
    if (font_loader.joinable()) {
        font_loader.join();
    }
}

int scaled(int pixels96) {
    return roundToInt(pixels96 * scaleFactor());
}

int unscaled(int pixels) {
    return roundToInt(pixels / scaleFactor());
}

QPoint scaledPoint(Point p) {
    return {scaled(p.x), scaled(p.y)};
}

Point unscaledPoint(QPoint p) {
    return {unscaled(p.x()), unscaled(p.y())};
}

QRect scaledRect(Rect r) {
    // Width and height are rounded apart from the position, so a control keeps its pixel size
    // wherever it stands.
    return {scaled(r.left), scaled(r.top), scaled(r.width), scaled(r.height)};
}

QString toQt(const std::string& utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

std::string fromQt(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

QColor toQColor(Color c) {
    switch (c.kind) {
    case Color::Kind::ButtonFace:
        // Looked up at the time of the call; a colour already handed out does not follow a later
        // palette change.
        return QApplication::palette().color(QPalette::Button);
    case Color::Kind::WindowText:
        return QApplication::palette().color(QPalette::WindowText);
    case Color::Kind::Rgb:
        break;
    }
    return {c.r, c.g, c.b};
}

QFont toQFont(const Font& font) {
    QString family = toQt(font.family);
    QFont::StyleHint hint = QFont::AnyStyle;
    for (const FontMapping& m : kFontMappings) {
        if (family.compare(QLatin1String(m.family), Qt::CaseInsensitive) == 0) {
            family = QLatin1String(m.replacement);
            hint = m.hint;
        }
    }
    QFont result;
    const QString fallback = hint == QFont::TypeWriter ? QStringLiteral("DejaVu Sans Mono")
                                                       : QStringLiteral("DejaVu Sans");
    // "Courier New" in any case asks for Liberation Mono, then DejaVu Sans Mono. A family without
    // a mapping keeps its name, with DejaVu Sans behind it.
    result.setFamilies({family, fallback});
    result.setStyleHint(hint);
    // Qt refuses a pixel size of zero or less, so such heights become 1.
    result.setPixelSize(std::max(1, scaled(font.height)));
    result.setBold(font.bold);
    return result;
}

QIcon programIcon() {
    // Drawn at the first call and then shared. Pixmaps need the application object, so that call
    // must come after it exists.
    static const QIcon icon = [] {
        QIcon result;
        for (const int size : {16, 32, 48}) {
            QPixmap pixmap(size, size);
            pixmap.fill(Qt::transparent);
            paintIcon(pixmap);
            result.addPixmap(pixmap);
        }
        return result;
    }();
    return icon;
}

} // namespace forms
