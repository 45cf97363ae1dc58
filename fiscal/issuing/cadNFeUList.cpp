// The manager's list: its statement before each open, the searches, the row colours and the
// buttons of the current row, "Somar", the keys and the status links.

#include "core/DadosU.h"
#include "core/Funcoes/IniFiscal.h"
#include "core/controls/TFlatEditUnit.h"
#include "fiscal/issuing/cadNFeU.h"
#include "fiscal/issuing/dmNFEU.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/IniFiles.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/win/Shell.h"

namespace R = cadNFeRules;

// The two combo boxes are filled in step: row i of cbEmpresaCod holds the code for the name in row
// i of cbEmpresa, and Filter() relies on that match. Row 0 is kTodas in both, so there is
// something to select even without dadosF.
void TcadNFeF::LoadCompanies()
{
    cbEmpresa->Items().Clear();
    cbEmpresaCod->Items().Clear();
    cbEmpresa->Items().Add(R::kTodas);
    cbEmpresaCod->Items().Add(R::kTodas);
    if (dadosF) {
        TQuery* q = dadosF->qryEmpresa;
        if (!q->Active()) dadosF->PositionEmpresa();
        for (q->First(); !q->Eof(); q->Next()) {
            cbEmpresa->Items().Add(q->FieldByName(QStringLiteral("RAZAO_SOCIAL"))->AsString());
            cbEmpresaCod->Items().Add(q->FieldByName(QStringLiteral("COD_EMPRESA"))->AsString());
        }
        // The loop leaves the shared qryEmpresa at its end. CnpjEmpresaMdfe reads the current row
        // of an open qryEmpresa, so the dataset has to be positioned again here.
        dadosF->PositionEmpresa();
    }
    cbEmpresa->SetItemIndex(0);
    cbEmpresaCod->SetItemIndex(0);
}

R::TListFilter TcadNFeF::Filter() const
{
    R::TListFilter f;
    f.Venda = edtVenda->Text();
    f.Nota = edtNota->Text();
    f.Serie = edtSerie->Text();
    f.Cliente = edtCliente->Text();
    f.DataInicio = edtDataIni->Text();
    f.DataFim = edtDataFim->Text();
    // With nothing selected ItemIndex is -1; the max turns that into 0, so the cast gets no
    // negative value.
    f.Tipo = R::TTipoNota(std::max(0, rgTipo->ItemIndex()));
    const int company = cbEmpresa->ItemIndex();
    // With two companies the code list has three rows, so index 2 gives the second company's code.
    // Index 0, no selection (-1) and an index past the code list give kTodas.
    f.Empresa = company > 0 && company < cbEmpresaCod->Items().Count() ? cbEmpresaCod->Items()[company] : R::kTodas;
    return f;
}

// The statement is rebuilt from the screen at each open, so a caller that wants a new search needs
// no more than Close and Open.
void TcadNFeF::qryNFEBeforeOpen(TDataSet*)
{
    const R::TListQuery q = R::BuildListQuery(Filter());
    if (q.Abandon) {
        ShowMessage(q.Message);
        // EAbort stops the open. It is the silent exception by VCL convention, so the message
        // above is the one the user sees.
        throw rtl::EAbort();
    }
    if (q.ResetDates) {
        // The statement in q is already built, so emptying the boxes changes what the screen shows
        // and what the next search reads, not this one.
        edtDataIni->SetText(R::kEmptyDate);
        edtDataFim->SetText(R::kEmptyDate);
    }
    qryNFE->SQL.Clear();
    qryNFE->SQL.Add(q.Sql);
    // Values are bound by name, which needs the new statement in place first.
    for (auto it = q.Params.begin(); it != q.Params.end(); ++it) qryNFE->ParamByName(it.key()).SetValue(it.value());
    R::WriteStatementFile(q.Sql);
}

void TcadNFeF::qryNFEAfterOpen(TDataSet*)
{
    // This changes the display alone; btnSomarClick adds the field's own value.
    qryNFE->FieldByName(QStringLiteral("VALOR"))->DisplayFormat = QStringLiteral("###,###,##0.00");
    // Whether there is a row, not how many: the list shows before the rest is read.
    const int rows = qryNFE->IsEmpty() ? 0 : 1;
    btnTransmitirP->SetEnabled(R::PendingTransmitEnabled(R::TTipoNota(std::max(0, rgTipo->ItemIndex())), rows));
}

void TcadNFeF::Pesquisa()
{
    // Opening a dataset that is already open does nothing, so without the Close the new filter
    // would not be read.
    qryNFE->Close();
    qryNFE->Open();
    dsNFEDataChange();
}

// Reads the record by index instead of moving the current row, so painting the grid does not set
// off dsNFEDataChange for the rows it draws.
std::optional<int> TcadNFeF::RowColor(int recIndex) const
{
    auto value = [&](const char* field) {
        return qryNFE->RecordValue(recIndex, qryNFE->FieldByName(QLatin1String(field))).toString();
    };
    return R::RowColour({value("NFE_MODELO"), value("NFE_VALIDADA"), value("NFE_TRANSMITIDA"), value("NFE_CANCELADA"),
                         value("NFE_ERRO")});
}

// With the list closed or empty, row stays unset and ButtonStates decides for that case too. The
// captions set here are more than display: MdfeAction compares them to choose between validating
// and adding a driver, transmitting and closing, deleting and adding a document.
void TcadNFeF::dsNFEDataChange()
{
    try {
        std::optional<R::TRowState> row;
        if (qryNFE->Active() && !qryNFE->IsEmpty()) {
            auto value = [&](const char* field) { return qryNFE->FieldByName(QLatin1String(field))->AsString(); };
            row = R::TRowState{value("NFE_MODELO"),    value("NFE_VALIDADA"), value("NFE_TRANSMITIDA"),
                               value("NFE_CANCELADA"), value("NFE_ERRO"),     value("NFE_CAMINHO").trimmed().isEmpty()};
        }
        const R::TButtonStates b = R::ButtonStates(row);
        const std::pair<TButton*, const R::TButtonState*> pairs[] = {
            {btnImprimir, &b.Imprimir}, {btnValidar, &b.Validar}, {btnTransmitir, &b.Transmitir},
            {btnCancelar, &b.Cancelar}, {btnExcluir, &b.Excluir}, {btnCorrecao, &b.Correcao},
            {btnImpA4, &b.ImpA4}};
        for (const auto& [button, state] : pairs) {
            button->SetCaption(state->Caption);
            if (button != btnImprimir) button->SetEnabled(state->Enabled);
        }
    } catch (const std::exception&) {
        // The buttons stay as they are; the company settings still follow the row.
    }
    // The company comes from the row, not from cbEmpresa: under kTodas two neighbouring rows can
    // belong to different companies.
    if (issuing::dmNFEF && qryNFE->Active() && !qryNFE->IsEmpty())
        issuing::dmNFEF->ApplyCompanySettings(qryNFE->FieldByName(QStringLiteral("COD_EMPRESA"))->AsInteger(), Showing);
}

// A pending search with both dates empty gets the dates of PendingMonth; one typed date is enough
// to keep the boxes as they are. The dates go into the boxes because Filter() reads them there.
void TcadNFeF::btnPesquisarClick(TObject*)
{
    if (rgTipo->ItemIndex() == R::tnPendentes && edtDataIni->Text() == R::kEmptyDate &&
        edtDataFim->Text() == R::kEmptyDate) {
        const R::TMonthDates month = R::PendingMonth(TCustomFlatEdit::ClockNow());
        edtDataIni->SetText(month.Inicio);
        edtDataFim->SetText(month.Fim);
    }
    Pesquisa();
}

void TcadNFeF::btnLimparClick(TObject* Sender)
{
    for (TEdit* e : {edtVenda, edtNota, edtSerie, edtCliente}) e->SetText(QString());
    // Set before the search below, so that the emptied dates are not filled with the pending
    // month. The chosen company is kept.
    rgTipo->SetItemIndex(R::tnTodos);
    edtDataIni->SetText(R::kEmptyDate);
    edtDataFim->SetText(R::kEmptyDate);
    btnPesquisarClick(Sender);
}

void TcadNFeF::btnAtualizarClick(TObject*) { Pesquisa(); }

// The data change handler is taken off during the walk; otherwise each row passed would reset the
// buttons and apply its company's settings.
void TcadNFeF::btnSomarClick(TObject*)
{
    const auto reaction = dsNFE->OnDataChange;
    dsNFE->OnDataChange = nullptr;
    std::vector<std::optional<rtl::Currency>> values;
    rtl::Currency running;
    lblTotal->SetCaption(QStringLiteral("0,00"));
    if (qryNFE->Active()) {
        for (qryNFE->First(); !qryNFE->Eof(); qryNFE->Next()) {
            TField* v = qryNFE->FieldByName(QStringLiteral("VALOR"));
            // A null stays in the list for SumLabel but adds nothing to the running total: 10.00,
            // null, 5.50 runs as 10.00, then 15.50.
            if (v->IsNull()) {
                values.push_back(std::nullopt);
                continue;
            }
            values.push_back(rtl::Currency(v->AsFloat()));
            running += *values.back();
            lblTotal->SetCaption(rtl::FormatFloat(QStringLiteral("######0.00"), running.ToDouble()));
        }
    }
    lblTotal->SetCaption(R::SumLabel(values));
    dsNFE->OnDataChange = reaction;
}

void TcadNFeF::DBGrid1DblClick(TObject*)
{
    if (!qryNFE->Active() || qryNFE->IsEmpty()) return;
    const QString erro = qryNFE->FieldByName(QStringLiteral("NFE_ERRO"))->AsString();
    if (!erro.isEmpty()) ShowMessage(erro);
}

void TcadNFeF::rgTipoClick(TObject*)
{
    btnGerar->SetCaption(R::GenerateCaption(R::TTipoNota(std::max(0, rgTipo->ItemIndex()))));
}

void TcadNFeF::MonthCalendar1Click(TObject*)
{
    const QString day = rtl::FormatDateTime(QStringLiteral("dd/mm/yy"), MonthCalendar1->Date());
    edtDataIni->SetText(day);
    edtDataFim->SetText(day);
    btnPesquisarClick(MonthCalendar1);
}

// Each handler returns true when it has taken the click, and the || stops there, so their order
// decides who is asked first.
void TcadNFeF::ActionClick(TObject* Sender)
{
    if (CteAction(Sender) || MdfeAction(Sender) || NfeAction(Sender) || NfePrintAction(Sender) || VoidingAction(Sender))
        return;
    // The actions still to come say so by their caption.
    QString caption = QStringLiteral("Esta ação do gerenciador");
    if (auto* b = dynamic_cast<TButton*>(Sender)) caption = b->Caption();
    ShowMessage(caption + QStringLiteral(" ainda não está disponível."));
}

// Setting Key to 0 uses the key up, so the focused control does not act on it as well. Escape
// raises the stop flag and leaves the key alone.
void TcadNFeF::FormKeyDown(TObject*, Word& Key, TShiftState Shift)
{
    TButton* target = nullptr;
    switch (Key) {
    case VK_ESCAPE: PararInutilizacao = true; return;
    case VK_F2:
        // Fires even while the button is disabled.
        Key = 0;
        btnImprimir->Click();
        return;
    case VK_F3: target = btnValidar; break;
    case VK_F4:
        if (Shift.Contains(ssAlt)) {
            Key = 0;
            Close();
            return;
        }
        target = btnTransmitir;
        break;
    case VK_F5: target = btnCancelar; break;
    case VK_F6: target = btnExcluir; break;
    case VK_F7: target = btnCorrecao; break;
    case VK_F8: target = btnImpA4; break;
    case VK_F9: target = btnInutNFe; break;
    case VK_F10: target = btnInutNFCe; break;
    case VK_F11: target = btnAtualizar; break;
    case VK_F12: target = btnTransmitirP; break;
    default: return;
    }
    Key = 0;
    // The key of a disabled button is still used up, but its action does not run.
    if (target->Enabled()) target->Click();
}

namespace {

QString PortalHost(const char* key)
{
    // A missing entry reads as empty; Join passes that on and LinkClick then opens nothing.
    const rtl::TIniFile ini(FuncoesU::InstallationSettingsFileName());
    return ini.ReadString(QStringLiteral("Portais"), QLatin1String(key), QString()).trimmed();
}

QString Join(const QString& host, const QString& path)
{
    if (host.isEmpty()) return QString();
    return (host.endsWith(QLatin1Char('/')) ? host : host + QLatin1Char('/')) + path;
}

} // namespace

QString TcadNFeF::StatusLinkNFe()
{
    return Join(PortalHost("NFeStatus"),
                QStringLiteral("Portal/disponibilidade.aspx?versao=0.00&tipoConteudo=Skeuqr8PQBY="));
}

QString TcadNFeF::StatusLinkNFCe()
{
    return Join(PortalHost("NFCeStatus"), QStringLiteral("portal/painelMonitor.jsp"));
}

void TcadNFeF::LinkClick(bool nfce)
{
    const QString url = nfce ? StatusLinkNFCe() : StatusLinkNFe();
    if (!url.isEmpty()) win::ShellExecute(QStringLiteral("open"), url);
}
