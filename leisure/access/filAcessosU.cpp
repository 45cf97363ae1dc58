/*
 * Collects the choices for the access report, checks them and shows the preview. FormShow sets the
 * current month and fills the group list, then the change and key handlers keep the any-period box
 * and Member in step with what the user does. FlatButton2Click turns the controls into a
 * TAccessReportFilter through ReadFilter, gives it to a TrelAcessosF, opens its rows and previews
 * them. GroupCodes and Member hold the codes behind the visible texts, so code that changes one
 * side must change the other too.
 */
#include "leisure/access/filAcessosU.h"

#include "core/DadosU.h"
#include "core/controls/TFlatEditUnit.h"
#include "core/principalU.h"
#include "people/cadBuscaClienteU.h"
#include "platform/data/DBTables.h"
#include "platform/data/StatementCache.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Layout.h"
#include "platform/vcl/MutedEvent.h"
#include "platform/vcl/StdCtrls.h"

namespace {

// The middle part, 1, keeps the slashes in Text(), which ReadDate needs to parse the value as a
// date.
constexpr const char* kDateMask = "!99/99/99;1;_";

// Returns false for an incomplete or impossible date instead of raising, so ReadFilter can show
// its own message.
bool ReadDate(TMaskEdit* e, rtl::TDateTime& d) { return rtl::TryStrToDate(e->Text().trimmed(), d); }

} // namespace

TfilAcessosF::TfilAcessosF(QWidget* owner, TDatabase* db)
    : TForm(owner), db_(db ? db : (dadosF ? dadosF->Dados : nullptr))
{
    setObjectName(QStringLiteral("filAcessosF"));
    SetCaption(QStringLiteral("Relatório de Acessos"));
    SetClientSize(430, 250);
    SetBorderStyle(bsDialog);
    SetPosition(poScreenCenter);
    SetKeyPreview(true);

    vcl::MakeLabel(this, QStringLiteral("Período"), {12, 12, 100, 18});
    suiMaskEdit5 = vcl::Make<TMaskEdit>(this, QStringLiteral("suiMaskEdit5"), {12, 32, 80, 24});
    suiMaskEdit5->SetEditMask(QString::fromLatin1(kDateMask));
    vcl::MakeLabel(this, QStringLiteral("a"), {98, 36, 12, 18});
    suiMaskEdit6 = vcl::Make<TMaskEdit>(this, QStringLiteral("suiMaskEdit6"), {114, 32, 80, 24});
    suiMaskEdit6->SetEditMask(QString::fromLatin1(kDateMask));
    suiCheckBox1 = vcl::Make<TCheckBox>(this, QStringLiteral("suiCheckBox1"), QStringLiteral("&Qualqer período"),
                                        {206, 34, 180, 20});
    vcl::MakeLabel(this, QStringLiteral("Grupo de Cliente"), {12, 66, 200, 18});
    suiComboBox10 = vcl::Make<TComboBox>(this, QStringLiteral("suiComboBox10"), {12, 86, 406, 24});
    suiComboBox10->SetStyle(csDropDownList);
    vcl::MakeLabel(this, QStringLiteral("Associado"), {12, 120, 200, 18});
    FlatEdit9 = vcl::Make<TFlatEdit>(this, QStringLiteral("FlatEdit9"), {12, 140, 406, 24});
    FlatEdit9->SetMirav_Tipo(Tmiravtipo::Texto);
    FlatEdit9->SetCharCase(ecUpperCase);
    suiCheckBox2 = vcl::Make<TCheckBox>(this, QStringLiteral("suiCheckBox2"),
                                        QStringLiteral("Relatório Totalizado por Grupo"), {12, 176, 260, 20});
    suiCheckBox2->SetChecked(true);
    FlatButton2 =
        vcl::Make<TButton>(this, QStringLiteral("FlatButton2"), QStringLiteral("&Visualizar"), {298, 206, 120, 32});

    // Both dates share one handler, since editing either end means that the user wants a limited
    // period.
    suiMaskEdit5->OnChange = [this](TObject* s) { suiMaskEdit5Change(s); };
    suiMaskEdit6->OnChange = [this](TObject* s) { suiMaskEdit5Change(s); };
    FlatEdit9->OnChange = [this](TObject* s) { FlatEdit9Change(s); };
    FlatEdit9->OnClick = [this](TObject* s) { FlatEdit9Click(s); };
    FlatEdit9->OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { FlatEdit9KeyDown(s, k, sh); };
    suiComboBox10->OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { suiComboBox10KeyDown(s, k, sh); };
    FlatButton2->OnClick = [this](TObject* s) { FlatButton2Click(s); };
    OnShow = [this](TObject* s) { FormShow(s); };
    DoCreate();
}

rtl::TDateTime TfilAcessosF::Now() const { return Clock ? Clock() : rtl::Now(); }

// Starts from no member, the whole current month and all groups. Opened on 15/02/2024, it shows
// 01/02/24 to 29/02/24.
void TfilAcessosF::FormShow(TObject*)
{
    Member = -1;
    const QDate today = rtl::DateTimeToQDate(Now());
    const QDate first(today.year(), today.month(), 1);
    {
        // Without the muting, filling in the dates would run suiMaskEdit5Change and could untick
        // the any-period box.
        vcl::TMutedEvent<TNotifyEvent> a(suiMaskEdit5->OnChange);
        vcl::TMutedEvent<TNotifyEvent> b(suiMaskEdit6->OnChange);
        suiMaskEdit5->SetText(rtl::FormatDateTime(QStringLiteral("dd/mm/yy"), rtl::QDateToDateTime(first)));
        suiMaskEdit6->SetText(
            rtl::FormatDateTime(QStringLiteral("dd/mm/yy"), rtl::QDateToDateTime(first.addMonths(1).addDays(-1))));
    }
    suiComboBox10->Items().Clear();
    GroupCodes.clear();
    suiComboBox10->Items().Add(QStringLiteral("TODOS"));
    GroupCodes << -1;
    if (db_)
        for (const QVariantList& r : data::CachedRows(
                 *db_,
                 QStringLiteral(
                     "SELECT GRUPOCLI_CODIGO, GRUPOCLI_DESCRICAO FROM CAD_GRUPOCLI ORDER BY GRUPOCLI_DESCRICAO"))) {
            GroupCodes << r[0].toInt();
            suiComboBox10->Items().Add(r[1].toString());
        }
    suiComboBox10->SetItemIndex(0);
}

void TfilAcessosF::suiMaskEdit5Change(TObject*)
{
    // The focus test leaves the box alone while the user is on it; a date change made from
    // elsewhere unticks it.
    if (!suiCheckBox1->hasFocus()) suiCheckBox1->SetChecked(false);
}

// Opens the customer search as soon as there is text in the field, with that text as its starting
// value, and takes over the customer found there. A negative CustomerCode means no choice, and the
// typed text is then cleared too.
void TfilAcessosF::FlatEdit9Change(TObject*)
{
    const QString typed = FlatEdit9->Text();
    if (typed.isEmpty()) return;
    TcadBuscaClienteF lookup(nullptr, db_);
    lookup.suiEdit1->SetText(typed);
    lookup.ShowModal();
    Member = lookup.CustomerCode;
    {
        // Writing the chosen name would otherwise call this handler again and open a second
        // search.
        vcl::TMutedEvent<TNotifyEvent> mute(FlatEdit9->OnChange);
        FlatEdit9->SetText(Member >= 0 ? lookup.CustomerName : QString());
    }
    FlatEdit9->SetHint(FlatEdit9->Text());
    FlatEdit9->SetShowHint(true);
    if (suiCheckBox2->CanFocus()) suiCheckBox2->SetFocus();
}

void TfilAcessosF::FlatEdit9Click(TObject*) { FlatEdit9->SelectAll(); }

// Delete drops the whole member, not one character: text and Member are reset together, so no code
// stays behind an empty field. Key = 0 stops the normal handling of the key.
void TfilAcessosF::FlatEdit9KeyDown(TObject*, Word& Key, TShiftState)
{
    if (Key != VK_DELETE) return;
    Key = 0;
    vcl::TMutedEvent<TNotifyEvent> mute(FlatEdit9->OnChange);
    FlatEdit9->SetText(QString());
    Member = -1;
}

void TfilAcessosF::suiComboBox10KeyDown(TObject*, Word& Key, TShiftState)
{
    if (Key == VK_DELETE) {
        suiComboBox10->SetItemIndex(0);
        Key = 0;
    } else if (Key == VK_ESCAPE) {
        if (FlatEdit9->CanFocus()) FlatEdit9->SetFocus();
        Key = 0;
    }
}

// Stops at the first fault, so f may be partly filled when false comes back and must not be used
// then. The dates are checked even when any period is ticked.
bool TfilAcessosF::ReadFilter(TAccessReportFilter& f)
{
    if (!ReadDate(suiMaskEdit5, f.First)) {
        MessageDlg(QStringLiteral("Data inicial inválida!"), mtError, {mbOK}, QString(),
                   {{mbOK, QStringLiteral("&OK")}});
        if (suiMaskEdit5->CanFocus()) suiMaskEdit5->SetFocus();
        return false;
    }
    if (!ReadDate(suiMaskEdit6, f.Last)) {
        MessageDlg(QStringLiteral("Data final inválida!"), mtError, {mbOK}, QString(), {{mbOK, QStringLiteral("&OK")}});
        if (suiMaskEdit6->CanFocus()) suiMaskEdit6->SetFocus();
        return false;
    }
    // Equal dates pass and give a report of one day.
    if (rtl::DateOf(f.Last) < rtl::DateOf(f.First)) {
        MessageDlg(QStringLiteral("A data final deve ser maior que a inicial!"), mtError, {mbOK}, QString(),
                   {{mbOK, QStringLiteral("&OK")}});
        if (suiMaskEdit6->CanFocus()) suiMaskEdit6->SetFocus();
        return false;
    }
    f.AnyPeriod = suiCheckBox1->Checked();
    const int index = suiComboBox10->ItemIndex();
    // An index outside GroupCodes, such as -1 for no selection, counts as all groups.
    f.Group = index >= 0 && index < GroupCodes.size() ? GroupCodes[index] : -1;
    f.Member = Member;
    f.MemberName = Member >= 0 ? FlatEdit9->Text() : QString();
    f.ByGroup = suiCheckBox2->Checked();
    return true;
}

void TfilAcessosF::FlatButton2Click(TObject*)
{
    TAccessReportFilter f;
    if (!ReadFilter(f)) return;
    FlatButton2->SetEnabled(false);
    // The destructor enables the button again on every way out, including an exception from the
    // query. It is declared before report, so it runs after the report is destroyed.
    struct TEnable {
        TButton* b;
        ~TEnable() { b->SetEnabled(true); }
    } enable{FlatButton2};
    TrelAcessosF report(db_);
    report.Filter = f;
    report.PrintedAt = Now();
    if (dadosF && dadosF->qryEmpresa && dadosF->qryEmpresa->Active())
        if (TField* logo = dadosF->qryEmpresa->FindField(QStringLiteral("IMAGEM"))) report.LoadLogo(logo->AsString());
    // Must follow the assignment of Filter, which it reads to build the statement, and precede
    // ShowPreview, which needs the open rows.
    report.qryRelatorioBeforeOpen();
    if (!report.ShowPreview()) ShowMessage(report.ErrorText());
}

namespace filAcessosScreens {

void RegisterScreens()
{
    // The form lives only for the call, so each opening starts with fresh controls.
    PrincipalScreens::Register(QStringLiteral("TfilAcessosF"), [](TprincipalF& main) {
        TfilAcessosF filter(&main);
        filter.ShowModal();
    });
}

} // namespace filAcessosScreens
