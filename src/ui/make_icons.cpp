// Build tool: writes the application icon and the profile document icon into a hicolor icon theme folder, as SVG
// and as PNG at the theme's usual sizes, all from the drawing that the window paints.
#include "emblem.h"
#include "version.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <cstdio>
#include <string>

namespace {

bool writeIcon(const QString& theme, const QString& context, const QString& name, void (*draw)(frv::ui::Canvas&))
{
    const QString scalable = theme + "/scalable/" + context;
    QDir().mkpath(scalable);
    QFile svg(scalable + "/" + name + ".svg");
    const std::string text = frv::ui::DrawingAsSvg(frv::ui::EmblemHeight, draw);
    if (!svg.open(QIODevice::WriteOnly) || svg.write(text.data(), qint64(text.size())) != qint64(text.size()))
        return false;
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const QString folder = theme + QString("/%1x%1/").arg(size) + context;
        QDir().mkpath(folder);
        if (!frv::ui::RenderDrawing(size, frv::ui::EmblemHeight, draw).save(folder + "/" + name + ".png"))
            return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s HICOLOR-FOLDER\n", argv[0]);
        return 2;
    }
    const QString theme = QString::fromLocal8Bit(argv[1]);
    const QString documentIcon = QString(frv::ProfileMediaType).replace('/', '-');
    if (!writeIcon(theme, "apps", frv::ApplicationId, frv::ui::DrawApplicationIcon) ||
        !writeIcon(theme, "mimetypes", documentIcon, frv::ui::DrawProfileDocument)) {
        std::fprintf(stderr, "%s: cannot write the icons into %s\n", argv[0], argv[1]);
        return 1;
    }
    return 0;
}
