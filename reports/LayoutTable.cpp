#include "reports/LayoutTable.h"

namespace quenlo::report {

Control toControl(const LayoutItem &item)
{
    Control c;
    c.name = QString::fromLatin1(item.name);
    c.left = item.left;
    c.top = item.top;
    c.width = item.width;
    c.height = item.height;
    c.align = item.align == 'R' ? Qt::AlignRight : item.align == 'C' ? Qt::AlignHCenter : Qt::AlignLeft;
    const QString style = QString::fromLatin1(item.style);
    if (item.points > 0) {
        c.ownFont = true;
        c.font = Font{style.contains('a') ? QStringLiteral("Arial") : QStringLiteral("Times New Roman"), item.points,
                      style.contains('b'), style.contains('i'), style.contains('u')};
    }
    c.border = style.contains('o');
    if (item.color != 0)
        c.fore = QColor::fromRgb(item.color);
    switch (item.kind) {
    case 'T': {
        c.kind = ControlKind::Field;
        const QString src = QString::fromLatin1(item.src);
        c.member = src.section('.', 0, 0);
        c.field = src.section('.', 1);
        break;
    }
    case '-':
        c.kind = ControlKind::Line;
        break;
    case 'R':
        c.kind = ControlKind::Box;
        break;
    case 'F':
        c.kind = ControlKind::Box;
        c.filled = true;
        c.fill = QColor::fromRgb(item.color);
        c.fore = Qt::black;
        break;
    case 'I':
        c.kind = ControlKind::Image;
        break;
    default:
        c.kind = ControlKind::Label;
        break;
    }
    return c;
}

void addItems(Section &section, std::span<const LayoutItem> items)
{
    for (const LayoutItem &item : items)
        section.controls.append(toControl(item));
}

} // namespace quenlo::report
