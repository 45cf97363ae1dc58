/*
 * Builds a filter form in code, fills a combo box with users and, on the button, previews the
 * activity report for the chosen user and period. The calendar drives the dates: a change there
 * writes the chosen day and the day after into the two date fields, and the two time fields refine
 * them. UserCodes and the combo box items are filled together and share one index, which is how a
 * picked login becomes a user code. The button handler checks the user and both dates before it
 * creates the report.
 */
#include "core/filLogU.h"

#include "core/DadosU.h"
#include "core/relAtividadesU.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Layout.h"
#include "platform/vcl/StdCtrls.h"

namespace {

// Use out just when this returns true; blanks around the text do not matter.
bool LogFilterDate(const QString& text, rtl::TDateTime& out) { return rtl::TryStrToDate(text.trimmed(), out); }

// "HH:MM" as a time of day; anything else counts as midnight.
rtl::TDateTime LogFilterTime(const QString& text)
{
    const QStringList parts = text.trimmed().split(QLatin1Char(':'));
    bool okH = false, okM = false;
    // value() gives an empty string for a missing part, so text without a colon reaches the check
    // below instead of reading past the list. "05:00" passes as 5 and 0; "24:00" fails the range
    // test and becomes midnight.
    const int h = parts.value(0).trimmed().toInt(&okH), m = parts.value(1).trimmed().toInt(&okM);
    if (parts.size() != 2 || !okH || !okM || h < 0 || h > 23 || m < 0 || m > 59) return 0;
    return rtl::EncodeTime(h, m, 0, 0);
}

} // namespace

// With a null db the form uses the main data module's database, so dadosF must already be set in
// that case. The controls have to exist before LoadUsers runs, because it fills cbUsuario.
TfilLogF::TfilLogF(QWidget* owner, TDatabase* db) : TForm(owner), db_(db ? db : dadosF->Dados)
{
    setObjectName(QStringLiteral("filLogF"));
    SetCaption(QStringLiteral("Filtro"));
    SetClientSize(420, 330);
    SetPosition(poScreenCenter);
    SetKeyPreview(true);

    auto* l1 = new TLabel(this);
    l1->SetCaption(QStringLiteral("Selecione um Usuário*"));
    l1->SetBounds(10, 8, 200, 18);
    cbUsuario = new TComboBox(this);
    cbUsuario->SetName(QStringLiteral("cbUsuario"));
    cbUsuario->SetStyle(csDropDownList);
    cbUsuario->SetBounds(10, 26, 400, 24);
    auto* l2 = new TLabel(this);
    l2->SetCaption(QStringLiteral("Período"));
    l2->SetBounds(10, 60, 200, 18);
    auto mask = [this](const QString& name, const QString& editMask, int left, int top) {
        auto* e = vcl::Make<TMaskEdit>(this, name, {left, top, 80, 24});
        e->SetEditMask(editMask);
        return e;
    };
    edtData1 = mask(QStringLiteral("edtData1"), QStringLiteral("!99/99/99;1;_"), 10, 78);
    edtHora1 = mask(QStringLiteral("edtHora1"), QStringLiteral("!99:99;1;_"), 96, 78);
    edtData2 = mask(QStringLiteral("edtData2"), QStringLiteral("!99/99/99;1;_"), 190, 78);
    edtHora2 = mask(QStringLiteral("edtHora2"), QStringLiteral("!99:99;1;_"), 276, 78);
    // The dates are not typed in; MonthCalendar1Click writes them. The time fields stay editable.
    edtData1->SetEnabled(false);
    edtData2->SetEnabled(false);
    edtHora1->SetText(QStringLiteral("05:00"));
    edtHora2->SetText(QStringLiteral("05:00"));
    MonthCalendar1 = new TMonthCalendar(this);
    MonthCalendar1->SetName(QStringLiteral("MonthCalendar1"));
    MonthCalendar1->SetBounds(10, 110, 260, 180);
    chkLogin = new TCheckBox(this);
    chkLogin->SetName(QStringLiteral("chkLogin"));
    chkLogin->SetCaption(QStringLiteral("Log entrada/saída"));
    chkLogin->SetBounds(280, 120, 140, 22);
    btnVisualizar = new TButton(this);
    btnVisualizar->SetName(QStringLiteral("btnVisualizar"));
    btnVisualizar->SetCaption(QStringLiteral("&Visualizar Rel."));
    btnVisualizar->SetBounds(280, 256, 130, 34);

    OnShow = [this](TObject* s) { FormShow(s); };
    MonthCalendar1->OnChange = [this](TObject* s) { MonthCalendar1Click(s); };
    btnVisualizar->OnClick = [this](TObject* s) { btnVisualizarClick(s); };
    cbUsuario->OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { cbUsuarioKeyDown(s, k, sh); };
    DoCreate();
    LoadUsers();
}

TfilLogF::~TfilLogF() = default;

void TfilLogF::LoadUsers()
{
    TQuery q(db_);
    q.SQL.Add(QStringLiteral("SELECT CODIGO, LOGIN FROM USUARIOS"));
    // Anyone but a supervisor sees only himself.
    if (!dadosF || !dadosF->IsSupervisor) q.SQL.Add(QStringLiteral("WHERE CODIGO=:pCodigo"));
    q.SQL.Add(QStringLiteral("ORDER BY LOGIN"));
    // This test must stay the same as the one that adds the WHERE line, since the parameter is in
    // the SQL just then. Without a data module the code bound is 0.
    if (!dadosF || !dadosF->IsSupervisor)
        q.ParamByName(QStringLiteral("pCodigo")).SetAsInteger(dadosF ? dadosF->UserCode : 0);
    q.Open();
    cbUsuario->Items().Clear();
    UserCodes.clear();
    for (; !q.Eof(); q.Next()) {
        // One code and one login per row, in the same pass: UserCodes[i] belongs to item i, so
        // neither list may be sorted or filtered alone.
        UserCodes.push_back(q.FieldByName(QStringLiteral("CODIGO"))->AsInteger());
        cbUsuario->Items().Add(q.FieldByName(QStringLiteral("LOGIN"))->AsString());
    }
    // Starts with nobody chosen; btnVisualizarClick turns index -1 away and returns to the list.
    cbUsuario->SetItemIndex(-1);
}

void TfilLogF::FormShow(TObject*)
{
    const rtl::TDateTime today = rtl::Date();
    MonthCalendar1->SetDate(today);
    // Called directly so that the date fields are filled on show without relying on SetDate to
    // raise the change event.
    MonthCalendar1Click(MonthCalendar1);
    cbUsuario->SetFocus();
}

void TfilLogF::MonthCalendar1Click(TObject*)
{
    const rtl::TDateTime day = rtl::DateOf(MonthCalendar1->Date());
    edtData1->SetText(rtl::FormatDateTime(QStringLiteral("dd/mm/yy"), day));
    // The period ends on the following day: choosing 31/01/24 gives 31/01/24 and 01/02/24, and
    // with both times at 05:00 it covers 24 hours.
    edtData2->SetText(rtl::FormatDateTime(QStringLiteral("dd/mm/yy"), rtl::IncDay(day, 1)));
}

void TfilLogF::cbUsuarioKeyDown(TObject*, Word& Key, TShiftState)
{
    if (Key == VK_RETURN) {
        // Zeroing Key marks the keystroke as handled, so the combo box does not act on it as well.
        Key = 0;
        edtHora1->SetFocus();
    } else if (Key == VK_ESCAPE) {
        Key = 0;
        btnVisualizar->SetFocus();
    } else if (Key == VK_DELETE) {
        Key = 0;
        cbUsuario->SetItemIndex(-1);
    }
}

bool TfilLogF::Period(rtl::TDateTime& from, rtl::TDateTime& to) const
{
    rtl::TDateTime d1 = 0, d2 = 0;
    if (!LogFilterDate(edtData1->Text(), d1) || !LogFilterDate(edtData2->Text(), d2)) return false;
    // A TDateTime counts days, with the time as the fraction, so adding works: 05:00 adds 5/24 of
    // a day to the date.
    from = d1 + LogFilterTime(edtHora1->Text());
    to = d2 + LogFilterTime(edtHora2->Text());
    return true;
}

void TfilLogF::btnVisualizarClick(TObject*)
{
    const int index = cbUsuario->ItemIndex();
    if (index < 0 || index >= int(UserCodes.size())) {
        cbUsuario->SetFocus();
        return;
    }
    btnVisualizar->SetEnabled(false);
    // Enables the button again on every way out below, early returns and exceptions included.
    struct TEnableAgain {
        TButton* b;
        ~TEnableAgain() { b->SetEnabled(true); }
    } enableAgain{btnVisualizar};
    rtl::TDateTime d1 = 0, d2 = 0;
    if (!LogFilterDate(edtData1->Text(), d1)) {
        MessageDlg(QStringLiteral("Período inicial inválido!"), mtWarning, {mbOK}, QStringLiteral("Atenção"));
        edtData1->SetFocus();
        return;
    }
    if (!LogFilterDate(edtData2->Text(), d2)) {
        MessageDlg(QStringLiteral("Período final inválido!"), mtWarning, {mbOK}, QStringLiteral("Atenção"));
        edtData2->SetFocus();
        return;
    }
    // Compares the bare dates, so equal days pass whatever the two times are.
    if (d2 < d1) {
        MessageDlg(QStringLiteral("Data final deve ser maior que a data inicial!"), mtWarning, {mbOK},
                   QStringLiteral("Atenção"));
        edtData2->SetFocus();
        return;
    }
    rtl::TDateTime from = 0, to = 0;
    // Both dates were read successfully above, so the result needs no check here.
    Period(from, to);
    TrelAtividadesF report(db_);
    // The bare first date goes here, while SetFilter gets the limits with their times.
    report.FirstDate = d1;
    report.ChosenLogin = cbUsuario->Items()[index];
    report.PrintedBy = dadosF ? dadosF->UserLogin : QString();
    report.SetFilter(from, to, UserCodes[size_t(index)], chkLogin->Checked());
    if (dadosF) {
        // The company record is positioned before its logo is read; a query without the IMAGEM
        // column leaves the report without one.
        dadosF->PositionEmpresa();
        if (const TField* logo = dadosF->qryEmpresa->FindField(QStringLiteral("IMAGEM")))
            report.LoadLogo(logo->AsString());
    }
    report.ShowPreview();
}
