#include "qmpan/case_form.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "cases/case_library.h"
#include "message_text.h"
#include "qmpan/case_store.h"
#include "qmpan/screen_fit.h"
#include "qmpan/case_texts.h"
#include "qmpan/object_names.h"
#include "qtext/qt_text.h"

namespace qmpan {

CaseForm::CaseForm(CaseStore* store, const cases::CaseDraft& draft, std::int64_t id, QWidget* parent)
    : QDialog(parent), store_(store), draft_(draft), id_(id) {
    setObjectName(qt(names::CaseForm));
    setWindowTitle(id_ == 0 ? QStringLiteral("保存为案例") : QStringLiteral("编辑案例"));
    setAttribute(Qt::WA_DeleteOnClose);

    auto* form = new QFormLayout();
    auto* chartLine = new QLabel(caseChartLine(draft.moment, draft.method, draft.calendarMode), this);
    chartLine->setObjectName(qt(names::CaseFormChart));
    form->addRow(QStringLiteral("盘："), chartLine);
    if (const QString rules = caseRulesLine(draft.rules); !rules.isEmpty()) {
        auto* rulesLine = new QLabel(rules, this);
        rulesLine->setObjectName(qt(names::CaseFormRules));
        form->addRow(QStringLiteral("时间："), rulesLine);
    }

    title_ = new QLineEdit(qt(draft.title), this);
    title_->setObjectName(qt(names::CaseTitle));
    title_->setPlaceholderText(QStringLiteral("必填，如：问今年财运"));
    form->addRow(QStringLiteral("标题："), title_);

    category_ = new QComboBox(this);
    category_->setObjectName(qt(names::CaseCategory));
    category_->setEditable(true);
    category_->setInsertPolicy(QComboBox::NoInsert);
    category_->lineEdit()->setPlaceholderText(QStringLiteral("不分类；可选，也可填新的分类"));
    if (const auto names = store_->library()->categories()) {
        for (const std::string& name : *names) category_->addItem(qt(name));
    }
    category_->setCurrentIndex(-1);
    category_->setCurrentText(qt(draft.category));
    form->addRow(QStringLiteral("分类："), category_);

    // The three long texts, one box each.
    const struct {
        names::Name name;
        const char* caption;
        const char* hint;
        const std::string& text;
        QPlainTextEdit*& box;
    } texts[] = {
        {names::CaseQuestion, "问题：", "所问何事", draft.question, question_},
        {names::CaseReading, "断语：", "依盘所断", draft.reading, reading_},
        {names::CaseOutcome, "结果：", "后来的实际情况", draft.outcome, outcome_},
    };
    for (const auto& t : texts) {
        t.box = new QPlainTextEdit(qt(t.text), this);
        t.box->setObjectName(qt(t.name));
        t.box->setPlaceholderText(qt(t.hint));
        t.box->setTabChangesFocus(true);
        t.box->setMinimumHeight(t.box->fontMetrics().lineSpacing() * 3 + 8);
        form->addRow(qt(t.caption), t.box);
    }

    outcomeDate_ = new QLineEdit(qt(draft.outcomeDate), this);
    outcomeDate_->setObjectName(qt(names::CaseOutcomeDate));
    outcomeDate_->setPlaceholderText(QStringLiteral("如 2024-05-01；尚无结果可空着"));
    form->addRow(QStringLiteral("结果日期："), outcomeDate_);

    tags_ = new QLineEdit(tagsText(draft.tags), this);
    tags_->setObjectName(qt(names::CaseTags));
    tags_->setPlaceholderText(QStringLiteral("用逗号或空格分开，如：财运，年运"));
    form->addRow(QStringLiteral("标签："), tags_);

    problem_ = new QLabel(this);
    problem_->setObjectName(qt(names::CaseFormProblem));
    problem_->setWordWrap(true);
    problem_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    problem_->setStyleSheet(QStringLiteral("color: #b02818;"));
    problem_->hide();

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* save = buttons->addButton(QStringLiteral("保存"), QDialogButtonBox::AcceptRole);
    save->setObjectName(qt(names::CaseFormSave));
    save->setDefault(true);
    QPushButton* cancel = buttons->addButton(QStringLiteral("取消"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(qt(names::CaseFormCancel));
    connect(buttons, &QDialogButtonBox::accepted, this, &CaseForm::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CaseForm::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form, 1);
    layout->addWidget(problem_);
    layout->addWidget(buttons);
    // The text boxes start a little above their least height and grow with the form.
    resize(qMax(sizeHint().width(), 520), minimumSizeHint().height() + 6 * fontMetrics().lineSpacing());
    title_->setFocus();
}

void CaseForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    keepOnScreen(this);
}

QString CaseForm::title() const { return title_->text().trimmed(); }

QString CaseForm::problemText() const { return problem_->isHidden() ? QString() : problemText_; }

void CaseForm::refuse(const QString& text, QWidget* focus) {
    problemText_ = text;
    problem_->setText(wrappable(text));
    problem_->show();
    if (focus) focus->setFocus();
}

// A name not yet in the library's list joins it.
bool CaseForm::ensureCategory(const QString& name) {
    cases::CaseLibrary* library = store_->library();
    const auto names = library->categories();
    if (names && std::find(names->begin(), names->end(), utf8Text(name)) != names->end()) return true;
    const cases::Status added = library->addCategory(utf8Text(name));
    if (!added) {
        refuse(caseErrorText(QStringLiteral("添加分类“%1”").arg(name), added.error), category_);
        return false;
    }
    return true;
}

void CaseForm::accept() {
    cases::CaseLibrary* library = store_->library();
    if (!library) return refuse(store_->problem());

    cases::CaseDraft draft = draft_;
    draft.title = utf8Text(title_->text().trimmed());
    if (draft.title.empty()) return refuse(QStringLiteral("请填写标题。"), title_);
    const QString date = outcomeDate_->text().trimmed();
    if (!date.isEmpty() && (date.contains(QLatin1Char(' ')) || !cases::parseMomentText(utf8Text(date)))) {
        return refuse(QStringLiteral("结果日期“%1”不是一个有效的日期，请写成 2024-05-01 这样，或者空着。").arg(date),
                      outcomeDate_);
    }
    const QString category = category_->currentText().trimmed();
    if (!category.isEmpty() && !ensureCategory(category)) return;
    draft.category = utf8Text(category);
    draft.question = utf8Text(question_->toPlainText());
    draft.reading = utf8Text(reading_->toPlainText());
    draft.outcome = utf8Text(outcome_->toPlainText());
    draft.outcomeDate = utf8Text(date);
    draft.tags = tagsFromText(tags_->text());

    if (id_ == 0) {
        const cases::Result<std::int64_t> added = library->addCase(draft);
        if (!added) return refuse(caseErrorText(QStringLiteral("保存案例"), added.error));
        id_ = *added;
    } else {
        const cases::Status updated = library->updateCase(id_, draft);
        if (!updated) return refuse(caseErrorText(QStringLiteral("修改案例"), updated.error));
    }
    store_->noteChange();
    emit saved(id_);
    QDialog::accept();
}

}  // namespace qmpan
