/*
 * Fills the issue dialog from the company and the sale, then turns what the user left in it into
 * the answers the builder takes. IssuePresets does the database reading and PresetIssueDialog only
 * writes controls, so the presets must be read first. After the user closes the dialog,
 * IssueAnswersFrom reads the controls back, with the contingency justification asked for
 * separately. RecordBuildState comes last, since it needs both the answers and the build's result.
 */
#include "fiscal/issuing/SaleIssueDialog.h"

#include "core/DadosU.h"
#include "core/controls/TFlatEditUnit.h"
#include "fiscal/issuing/cadNF_EmissorU.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/StdCtrls.h"
#include "sales/SaleDocument.h"

#include <optional>

namespace issuing {

TIssuePresets IssuePresets(TDatabase& db, int companyCode, int saleNo, bool nfce, int stationSeries,
                           rtl::TDateTime today)
{
    TIssuePresets p;
    const QString crt =
        db.QueryValue(QStringLiteral("SELECT CRT FROM EMPRESA WHERE COD_EMPRESA = ?"), {companyCode}).toString();
    const QString procon =
        db.QueryValue(QStringLiteral("SELECT EMPRESA_OBSPROCON FROM EMPRESA WHERE COD_EMPRESA = ?"), {companyCode})
            .toString();
    p.FiscalRemark = sale::FiscalRemarkPreset(crt, procon);
    // The warning is worked out from the remark just stored, so this has to follow the assignment
    // of FiscalRemark.
    p.Cnd = sale::CndWarning(p.FiscalRemark, QStringLiteral("ATENÇÃO FALTAM 00 DIA(S) PARA VENCER SUA CND"), today);
    p.Number = ProposedNumber(db, companyCode, nfce, stationSeries);
    // The CFOP of the first line never cancelled, and the document's situation.
    const std::optional<SaleDocument::TSaleDocument> sale = SaleDocument::Load(db, saleNo);
    QString situacao;
    if (sale) {
        situacao = sale->Header.NotaSitDocumento;
        // A null Qtdecancelada is the test, so a line holding any value there, even zero, is
        // passed over. With the values 2, null, null the CFOP comes from the second line. When the
        // sale isn't found or no line qualifies, the CFOP stays empty and the nature is looked up
        // with that.
        for (const SaleDocument::TLine& l : sale->Lines)
            if (l.Qtdecancelada.isNull()) {
                p.Cfop = l.CodCfop;
                break;
            }
    }
    const QString nature =
        db.QueryValue(QStringLiteral("SELECT NATUREZA_CFOP FROM CFOP WHERE COD_CFOP = ?"), {p.Cfop}).toString();
    p.Natures = sale::NatureItems(situacao, nature);
    p.Complementary = situacao == QLatin1String("2 - COMPLEMENTAR");
    p.ModeKeys = db.QueryValue(QStringLiteral("SELECT EMPRESA_NFE_MODOS_TECLADO FROM EMPRESA WHERE COD_EMPRESA = ?"),
                               {companyCode})
                     .toString()
                     .trimmed()
                     .toUpper() == QLatin1String("S");
    // Any text other than blanks turns the mode on; the content itself isn't interpreted here.
    p.ReducedMode =
        !db.QueryValue(QStringLiteral("SELECT ANEXOII_SECAOI_TANELAI_DESC FROM EMPRESA WHERE COD_EMPRESA = ?"),
                       {companyCode})
             .toString()
             .trimmed()
             .isEmpty();
    return p;
}

void PresetIssueDialog(TcadNF_EmissorF& d, const TIssuePresets& p, rtl::TDateTime now)
{
    d.suiEdit6->Lines().SetText(p.FiscalRemark);
    d.Label8->SetVisible(p.Cnd.Visible);
    if (p.Cnd.Visible) {
        d.Label8->SetCaption(p.Cnd.Caption);
        d.Label8->Font().SetColor(p.Cnd.Red ? clRed : clBlack);
    }
    d.suiEdit1->SetText(QString::number(p.Number));
    d.FlatEdit10->SetText(rtl::FormatDateTime(QStringLiteral("dd/mm/yy hh:nn"), now));
    d.suiEdit2->SetText(p.Cfop);
    d.suiEdit3->Items().Clear();
    for (const QString& n : p.Natures) d.suiEdit3->Items().Add(n);
    d.suiEdit3->SetItemIndex(0);
    // The box is only ever cleared here; for other sales it keeps the state the dialog already
    // had. IssueAnswersFrom reads it inverted, so clearing it yields NoApproxTaxes = true.
    if (p.Complementary) d.CheckBox1->SetChecked(false);
    d.ModeKeysAllowed = p.ModeKeys;
    d.ReducedModeAvailable = p.ReducedMode;
}

bool AskContingencyJustification(QString& justification)
{
    // Declared outside the loop so that a rejected text comes back for correction instead of the
    // preset being offered again. The caller's string is written only on success, already trimmed,
    // and keeps its old value when the user cancels.
    QString value = sale::kContingencyJustification;
    while (InputQuery(QStringLiteral("Gerar em Contingência"),
                      QStringLiteral("Justificativa da contingência (mínimo de 15 caracteres):"), value)) {
        if (sale::ValidJustification(value)) {
            justification = value.trimmed();
            return true;
        }
        ShowMessage(QStringLiteral("A justificativa da contingência precisa ter pelo menos 15 caracteres."));
    }
    return false;
}

TIssueAnswers IssueAnswersFrom(const TcadNF_EmissorF& d)
{
    TIssueAnswers a;
    a.Confirmed = d.Confirmed;
    a.Shift = d.ShiftAtOk;
    a.Ctrl = d.CtrlAtOk;
    // toInt gives 0 for text that isn't a whole number, so 0 also stands for an unreadable number.
    a.Number = d.suiEdit1->Text().toInt();
    a.SeriesText = d.suiEdit4->Text();
    a.Contingency = d.CheckBox2->Checked();
    a.DiscountOnNote = d.CheckBox3->Checked();
    a.NoApproxTaxes = !d.CheckBox1->Checked();
    a.Nature = d.suiEdit3->Text();
    a.FiscalRemark = d.suiEdit6->Lines().Text().trimmed();
    rtl::TDateTime t = 0;
    // A text that doesn't parse leaves the date at its default of 0, so the two dates fail
    // independently of each other.
    if (rtl::TryStrToDateTime(d.FlatEdit10->Text(), t)) a.IssueDateTime = t;
    if (rtl::TryStrToDate(d.FlatEdit1->Text().left(8), t)) a.ExitDate = t;
    return a;
}

void RecordBuildState(TdadosF& dados, const TIssueAnswers& answers, const TBuildResult& result)
{
    dados.IssueDialogConfirmed = answers.Confirmed;
    // A cancelled dialog leaves the earlier discount choice in place, while the fields around it
    // are overwritten on every call.
    if (answers.Confirmed) dados.DiscountOnNote = answers.DiscountOnNote;
    dados.FiscalTxtLines = result.TxtLines;
    dados.NoFiscalProduct = result.Outcome == TBuildOutcome::NoFiscalProduct;
    if (result.Outcome != TBuildOutcome::Built) dados.NotaFiscalAtual = -1;
}

} // namespace issuing
