// Builds the help document: the user's manual, written in Markdown, set as a
// PDF with page numbers. Run at build time as
//   hp9100-make-manual manual.md brellmar.pdf
#include <QFile>
#include <QGuiApplication>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextDocument>
#include <cstdio>

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    const QStringList arguments = QGuiApplication::arguments();
    if (arguments.size() != 3) {
        std::fputs("usage: hp9100-make-manual MANUAL.md OUT.pdf\n", stderr);
        return 2;
    }
    QFile source(arguments.at(1));
    if (!source.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "hp9100-make-manual: cannot read %s\n",
                     qUtf8Printable(arguments.at(1)));
        return 2;
    }
    QTextDocument document;
    document.setMarkdown(QString::fromUtf8(source.readAll()));
    QFont font = document.defaultFont();
    font.setPointSizeF(10.5);
    document.setDefaultFont(font);

    QPdfWriter writer(arguments.at(2));
    writer.setTitle(QStringLiteral("9100B Code Editor: the user's manual"));
    writer.setCreator(QStringLiteral("hp9100-make-manual"));
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(20, 20, 20, 20), QPageLayout::Millimeter);
    // Without a page size of its own the document lays itself out on the
    // writer's pages and numbers them at the foot.
    document.print(&writer);
    return 0;
}
