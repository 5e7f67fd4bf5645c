#include "answer_page.h"

#include "output_box.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>

namespace {

QString class_text(const galvora::SideAnswer& side)
{
    return QString::fromStdString(side.letter.str()) + QString::number(side.grade);
}

QString row(const QString& caption, const QString& value)
{
    return caption + QLatin1Char('\t') + value;
}

bool is_enter(const QKeyEvent* key)
{
    const auto modifiers = key->modifiers() & ~Qt::KeypadModifier;
    return (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && modifiers == Qt::NoModifier;
}

} // namespace

AnswerPage::AnswerPage(QWidget* parent) : QWidget(parent)
{
    copyAll_ = new QAction(QStringLiteral("Kopiuj wszystko"), this);
    copyAll_->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
    // Only the page in front answers the shortcut, wherever its focus is.
    copyAll_->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    copyAll_->setEnabled(false);
    connect(copyAll_, &QAction::triggered, this, &AnswerPage::copyAnswer);
    addAction(copyAll_);
    // Right-clicking the page, its labels or its groups offers the page's actions.
    setContextMenuPolicy(Qt::ActionsContextMenu);
}

void AnswerPage::setAnswer(PageAnswer answer)
{
    answer_ = std::move(answer);
    copyAll_->setEnabled(!answer_.empty());
    changed_ = true;
    if (updating_ == 0) announce();
}

void AnswerPage::clearAnswer()
{
    if (answer_.empty()) return;
    answer_ = {};
    copyAll_->setEnabled(false);
    changed_ = true;
    if (updating_ == 0) announce();
}

void AnswerPage::announce()
{
    changed_ = false;
    Q_EMIT answerChanged();
}

QString AnswerPage::answerText() const
{
    if (answer_.empty()) return {};
    QStringList lines{row(QStringLiteral("Wymiar nominalny"), answer_.sizeText)};
    if (const auto* one = std::get_if<galvora::ClassAnswer>(&answer_.value)) {
        const bool hole = one->side.side == galvora::Side::hole;
        lines << row(hole ? QStringLiteral("Otwór") : QStringLiteral("Walek"), class_text(one->side));
    } else if (const auto* fit = std::get_if<galvora::FitAnswer>(&answer_.value)) {
        if (!answer_.designation.isEmpty()) {
            lines << row(QStringLiteral("Pasowanie"), answer_.designation);
            if (!answer_.catalogueKind.isEmpty()) lines << row(QStringLiteral("Rodzaj"), answer_.catalogueKind);
        } else {
            lines << row(QStringLiteral("Otwór"), class_text(fit->hole))
                  << row(QStringLiteral("Walek"), class_text(fit->shaft));
        }
    }
    for (const OutputBox* box : figures_)
        if (box->count() > 0) lines << row(box->caption(), box->line());
    return lines.join(QLatin1Char('\n'));
}

void AnswerPage::copyAnswer() const
{
    if (!answer_.empty()) QGuiApplication::clipboard()->setText(answerText());
}

void AnswerPage::setShowButton(QLineEdit* sizeEdit, QPushButton* button)
{
    showButton_ = button;
    sizeEdit->installEventFilter(this);
    button->installEventFilter(this);
}

void AnswerPage::setFigureBoxes(std::vector<OutputBox*> boxes)
{
    figures_ = std::move(boxes);
}

bool AnswerPage::eventFilter(QObject* watched, QEvent* event)
{
    // A push button outside a dialog takes Space only, and a line edit
    // passes Enter on: both are caught here. A held key presses once.
    if (showButton_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (is_enter(key)) {
            if (!key->isAutoRepeat() && showButton_->isEnabled()) showButton_->click();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

bool AnswerPage::event(QEvent* event)
{
    // Edits and selectors have no caption of their own, only a hint: the
    // hint names them to assistive technology. Done when the page is first
    // shown, after its constructor has given every hint.
    if (event->type() == QEvent::Polish) {
        for (QWidget* control : findChildren<QWidget*>()) {
            if (!qobject_cast<QLineEdit*>(control) && !qobject_cast<QComboBox*>(control)) continue;
            if (control->accessibleName().isEmpty() && !control->toolTip().isEmpty())
                control->setAccessibleName(control->toolTip());
        }
    }
    return QWidget::event(event);
}
