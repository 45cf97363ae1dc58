// The receivables console's menu "NFS-e / NF-e": the issue, print, e-mail and undo of a service
// invoice through the NFS-e hand-over, invoices recorded by hand, the waste-transport split, and
// "Selecionar Todos (ctrl+a)". The writes are ReceberNfse's routines. LigarNfse also hooks the
// renegotiation entries (cadConsultaReceberReparc.cpp).

#include "core/ConfigFiscalU.h"
#include "core/DadosU.h"
#include "core/Funcoes/IniFiscal.h"
#include "finance/payables/cadContasReceberU.h"
#include "finance/receivables/ReceberNfseRules.h"
#include "finance/receivables/cadConsultaReceberU.h"
#include "finance/receivables/cadNFSEReceberU.h"
#include "finance/receivables/cadReceberMultiploU.h"
#include "fiscal/issuing/StatusNFEU.h"
#include "people/CadClientesU.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/win/Paths.h"
#include "platform/win/Shell.h"
#include "sales/CadVendaImpressaoRules.h"
#include "sales/SalesScreens.h"

#include <QDebug>

namespace {

TModalResult Aviso(const QString& text) { return MessageDlg(text, mtInformation, {mbOK}); }

// Gives 0 both for a null value and for a column the listing does not have, so callers read 0 as
// "no code".
int Codigo(TQuery* q, const char* field)
{
    TField* f = q->FindField(QLatin1String(field));
    return f && !f->IsNull() ? f->AsInteger() : 0;
}

} // namespace

// Needs the menu items, buttons and receivables query to exist already. It is meant to run once
// per console: a second call would add another "Lançamento Múltiplo" button and wrap AfterOpen
// once more.
void TcadConsultaReceberF::LigarNfse()
{
    auto on = [this](const char* key, void (TcadConsultaReceberF::*handler)()) {
        // A key that is not in ItensMenu is passed over silently, so the texts below must match
        // the menu's keys, "&" included.
        if (TMenuItem* item = ItensMenu.value(QString::fromUtf8(key)))
            item->OnClick = [this, handler](TObject*) { (this->*handler)(); };
    };
    suiButton16->OnClick = [this](TObject*) { suiButton16Click(); };
    on("Gerar NFS-e", &TcadConsultaReceberF::GerarNFSe1Click);
    on("Imprimir NFS-e", &TcadConsultaReceberF::ImprimirNFSe1Click);
    // The numbers in keys and handlers cross over: "Desfazer NFS-e" undoes an issued invoice
    // through DesfazerNFSe2Click, while "Desfazer NFS-e 2" undoes one recorded by hand through
    // DesfazerNFSe1Click.
    on("Desfazer NFS-e", &TcadConsultaReceberF::DesfazerNFSe2Click);
    on("Informar NFS-e", &TcadConsultaReceberF::InformarNFSe1Click);
    on("Desfazer NFS-e 2", &TcadConsultaReceberF::DesfazerNFSe1Click);
    on("Tirar Vlr. NFS-e", &TcadConsultaReceberF::irarNFSE1Click);
    on("Desfazer Vlr. NFS-e", &TcadConsultaReceberF::DesfazerVlrNFSe1Click);
    on("Re&parcelamento", &TcadConsultaReceberF::Reparcelamento1Click);
    on("Desfa&zer Reparcelamento", &TcadConsultaReceberF::DesfazerReparcelamento1Click);
    on("I&mprimir Promissória", &TcadConsultaReceberF::ImprimirPromissria1Click);
    on("Imprimir &Carnê", &TcadConsultaReceberF::ImprimirCarn1Click);
    on("Imprimir Capa", &TcadConsultaReceberF::ImprimirCapa1Click);
    // The "&Imprimir" button's second menu.
    auto* aceite = new TPopupMenu(this);
    aceite->Items()->Add(QStringLiteral("Imprimir Aceite"))->OnClick = [this](TObject*) { ImprimirAceite1Click(); };
    btnImprimir->SetPopupMenu(aceite);
    // "Lançar" > "Múltiplas Contas": the multiple charge posting, then the listing again.
    for (TButton* b : QList<TButton*>(LaterButtons))
        if (b->objectName() == QLatin1String("btnLancar")) {
            // The loop walks a copy of the list, so removing the button from the original does not
            // disturb it.
            LaterButtons.removeAll(b);
            auto* menu = new TPopupMenu(this);
            menu->Items()->Add(QStringLiteral("Conta Avulsa"))->OnClick = [this](TObject*) { LancarContaAvulsa(); };
            menu->Items()->Add(QStringLiteral("Múltiplas Contas"))->OnClick = [this](TObject*) {
                LancamentoMultiplo();
            };
            b->OnClick = [b, menu](TObject*) {
                // The lower left corner of the button in screen coordinates, so that the menu
                // drops down from it.
                const QPoint at = b->mapToGlobal(QPoint(0, b->height()));
                menu->Popup(at.x(), at.y());
            };
            b->SetEnabled(true);
        }
    // The same screen from its own button beside the totals' last option.
    auto* multiplo = new TButton(cbIdentificacao->parentWidget());
    multiplo->SetName(QStringLiteral("btnLancamentoMultiplo"));
    multiplo->SetCaption(QStringLiteral("Lançamento Múltiplo"));
    // Placed from the option's own position and width, with a gap of 6 pixels: an option at x 100
    // and 120 wide puts the button at 226.
    multiplo->SetBounds(cbIdentificacao->x() + cbIdentificacao->width() + 6, cbIdentificacao->y() - 3, 150, 28);
    multiplo->OnClick = [this](TObject*) { LancamentoMultiplo(); };
    // The NF column shows the invoice's number when there is one.
    const TDataSetNotifyEvent opened = qryReceber->AfterOpen;
    // The handler that was already there is kept and runs first. The display hook is set at each
    // opening, so the field pointers it holds are those of the current opening.
    qryReceber->AfterOpen = [opened](TDataSet* ds) {
        if (opened) opened(ds);
        TField* nf = ds->FindField(QStringLiteral("NF"));
        TField* nr = ds->FindField(QStringLiteral("NFSE_NR"));
        if (nf && nr)
            nf->OnGetText = [nr](TField* f, QString& text, bool) {
                // Both fields are read when the text is asked for, so the result follows the row
                // being drawn; only the shown text changes, not the NF value.
                text = ReceberNfse::TextoNf(nr->Value(), f->AsString());
            };
    };
    // Caught here so that the console still opens when the invoice settings cannot be read;
    // NfseConfig and CaminhoNfse then keep what they held before.
    try {
        ConfigNFSE();
    } catch (const std::exception& e) {
        // The component tells what is missing when it is used.
        qWarning().noquote() << "NFS-e:" << NfseSettings::SemCredenciais(QString::fromUtf8(e.what()), NfseConfig);
    }
}

void TcadConsultaReceberF::ConfigNFSE()
{
    // Falls back to company 1 when there is no dadosF.
    NfseConfig = ReceberNfse::ConfigNFSE(*db_, dadosF ? dadosF->CompanyCode : 1, QDate::currentDate());
    CaminhoNfse = NfseConfig.CaminhoNfse;
}

// Issues the invoice for the current row, then returns to that row and goes on to printing and
// e-mail. EmiteNfse speaks to the user only through the callbacks in dlg, which keeps the screen's
// windows out of it.
void TcadConsultaReceberF::GerarNFSe1Click()
{
    if (!qryReceber->Active() || qryReceber->IsEmpty()) return;
    ReceberNfse::TParcelaNfse p;
    p.RecCodigo = Codigo(qryReceber, "REC_CODIGO");
    p.CodCliente = Codigo(qryReceber, "COD_CLIENTE");
    p.Descricao = qryReceber->FieldByName(QStringLiteral("DESCRICAO"))->AsString();
    // The listing may lack these two columns; the value and the e-mail then keep their defaults.
    if (TField* d = qryReceber->FindField(QStringLiteral("VL_DIVIDA"))) p.VlDivida = rtl::Currency(d->AsFloat());
    if (TField* m = qryReceber->FindField(QStringLiteral("CLI_EMAIL"))) p.Email = m->AsString();
    ReceberNfse::TDialogos dlg;
    dlg.Aviso = [](const QString& t) { Aviso(t); };
    dlg.Erro = [this](const QString& t) {
        // The message is shown with the console's font set to 10 points. MessageDlg returns only
        // when the user has answered, so the old font comes back after that.
        QFont keep = font();
        QFont small = keep;
        small.setPointSize(10);
        setFont(small);
        Aviso(t);
        setFont(keep);
    };
    // The field goes through as an int and is turned back into TCampoTomador inside
    // AbreClienteNfse, so both sides must keep using that enum.
    dlg.AbreCliente = [this](int cliente, ReceberNfse::TCampoTomador campo) { AbreClienteNfse(cliente, int(campo)); };
    dlg.Status = [this](ReceberNfse::TStatusNfse s) { RvdNFSe1StatusChange(s); };
    // Only the current row is described in p; of the selection just the number of rows is passed
    // on.
    const int selected = int(suiDBGrid1->SelectedRows().size());
    const ReceberNfse::TEmissao e =
        ReceberNfse::EmiteNfse(*db_, dadosF ? dadosF->CompanyCode : 1, p, selected, NfseConfig, rtl::Now(), dlg);
    // Without an issued invoice the listing is not reloaded and nothing is printed or mailed.
    if (!e.Emitida) return;
    VoltarPara(p.RecCodigo);
    // Set before ImprimeEEnvia, because mandaemail takes the suggested address from dadosF.
    if (dadosF) {
        dadosF->ReportEmailTo = e.Email;
        dadosF->ReportEmailSubject = QStringLiteral("Nota Fiscal de Serviço");
    }
    ImprimeEEnvia(e.Enviada.Arquivo);
}

// Opens the customer's record with the cursor on the field that `campo` names, and returns only
// when the form is closed, so the caller can go on with the corrected record.
void TcadConsultaReceberF::AbreClienteNfse(int cliente, int campo)
{
    TCadClientesF form(nullptr, db_);
    if (dadosF) dadosF->CustomerToEdit = cliente;
    form.CustomerToEdit = cliente;
    switch (ReceberNfse::TCampoTomador(campo)) {
    case ReceberNfse::TCampoTomador::Documento: form.FocusDocument = true; break;
    case ReceberNfse::TCampoTomador::Cep: form.FocusPostalCode = true; break;
    case ReceberNfse::TCampoTomador::Endereco: form.FocusAddress = true; break;
    case ReceberNfse::TCampoTomador::Bairro: form.FocusNeighbourhood = true; break;
    case ReceberNfse::TCampoTomador::Nenhum: break;
    }
    form.ShowModal();
}

// Makes the PDF and passes it on together with the invoice file. When printing is not available or
// fails, pdf stays empty and the e-mail step still runs, since it sends `arquivo`.
void TcadConsultaReceberF::ImprimeEEnvia(const QString& arquivo)
{
    const SalesScreens::TNfseService& s = SalesScreens::NfseService();
    QString pdf;
    try {
        if (s.Imprime) pdf = s.Imprime(arquivo, NfseConfig);
    } catch (const std::exception& e) {
        qWarning().noquote() << "NFS-e: impressão de" << arquivo
                             << "falhou:" << NfseSettings::SemCredenciais(QString::fromUtf8(e.what()), NfseConfig);
    }
    mandaemail(pdf, arquivo);
}

// Offers to send the invoice, then opens the PDF. Cancelling the question skips only the e-mail,
// as the window's title announces, and so does a failed sending.
void TcadConsultaReceberF::mandaemail(const QString& pdfFile, const QString& arquivo)
{
    QString to = dadosF ? dadosF->ReportEmailTo.toLower() : QString();
    if (InputQuery(QStringLiteral("Será impresso após enviar ou cancelar"), QStringLiteral("Email de destino"), to)) {
        try {
            FuncoesU::LoadMailSettings();
            const FuncoesU::TIniFiscal s = FuncoesU::ReadIniFiscal(FuncoesU::IniFiscalPath(dadosF->WorkingFolder(), 0));
            if (SalesScreens::NfseService().EnviaEmail) {
                // Lives until this block is left, also when EnviaEmail throws, so the "Email"
                // status is tied to the duration of the sending.
                const ReceberNfse::TStatusDurante status(
                    [this](ReceberNfse::TStatusNfse st) { RvdNFSe1StatusChange(st); }, ReceberNfse::TStatusNfse::Email);
                SalesScreens::NfseService().EnviaEmail(arquivo, to.trimmed(), s.EmailAssunto, s.EmailMensagem);
            }
        } catch (const std::exception& e) {
            // The invoice is still shown; the failure stays in the log.
            qWarning().noquote() << "NFS-e: e-mail para" << to
                                 << "falhou:" << NfseSettings::SemCredenciais(QString::fromUtf8(e.what()), NfseConfig);
        }
    }
    // The path is mapped first and then checked against PathGer; an empty answer, as for a PDF
    // that was not made, means nothing is opened.
    const QString pdf = CadVendaImpressaoRules::PdfNfsePermitido(win::MapPath(pdfFile), NfseConfig.PathGer);
    if (!pdf.isEmpty()) win::ShellExecute(QStringLiteral("open"), pdf, QString(), QString(), win::SW_SHOWMAXIMIZED);
    // dadosF is shared with other screens, so the address and subject are emptied to keep them
    // from turning up in the next report.
    if (dadosF) {
        dadosF->ReportEmailTo.clear();
        dadosF->ReportEmailSubject.clear();
    }
}

// Prints an existing invoice again from the file path stored in the row, and offers the e-mail
// just as after issuing.
void TcadConsultaReceberF::ImprimirNFSe1Click()
{
    if (!qryReceber->Active() || qryReceber->IsEmpty() || !SalesScreens::NfseService().Imprime) return;
    if (dadosF) {
        dadosF->ReportEmailSubject = QStringLiteral("Nota Fiscal de Serviço");
        TField* m = qryReceber->FindField(QStringLiteral("CLI_EMAIL"));
        dadosF->ReportEmailTo = m ? m->AsString().toLower() : QString();
    }
    ImprimeEEnvia(qryReceber->FieldByName(QStringLiteral("NFSE_CAMINHO"))->AsString());
}

// Undoes the issued invoice of the current row only, whatever is selected.
void TcadConsultaReceberF::DesfazerNFSe2Click()
{
    if (!qryReceber->Active() || qryReceber->IsEmpty()) return;
    const int current = Codigo(qryReceber, "REC_CODIGO");
    // The question appears only when a cancelling service is present; without one, or with "No",
    // cancelar is false.
    const bool cancelar =
        SalesScreens::NfseService().Cancela &&
        MessageDlg(QStringLiteral("Deseja cancelar a NFS-e na prefeitura?"), mtConfirmation, {mbYes, mbNo}) == mrYes;
    try {
        ReceberNfse::TMostraStatus mostra;
        // Left empty when nothing is cancelled at the city hall, so that the status has no
        // callback to show it.
        if (cancelar) mostra = [this](ReceberNfse::TStatusNfse st) { RvdNFSe1StatusChange(st); };
        const ReceberNfse::TStatusDurante status(mostra, ReceberNfse::TStatusNfse::Cancelando);
        ReceberNfse::DesfazNfseEmitida(*db_, current, cancelar, NfseConfig);
    } catch (const std::exception& e) {
        // On failure the message takes the place of the success text, and the listing stays as it
        // was.
        Aviso(NfseSettings::SemCredenciais(QString::fromUtf8(e.what()), NfseConfig));
        return;
    }
    Aviso(cancelar ? QStringLiteral("Desfeita com sucesso.") : QString::fromUtf8(ReceberNfse::kDesfeitaEmitida));
    VoltarPara(current);
}

void TcadConsultaReceberF::InformarNFSe1Click()
{
    if (!qryReceber->Active() || qryReceber->IsEmpty()) return;
    const int current = Codigo(qryReceber, "REC_CODIGO");
    // The form gets all the selected codes and, separately, the current one. The listing returns
    // to that row afterwards, even when the form was cancelled.
    TcadNFSEReceberF d(this, db_, CodigosSelecionados());
    d.RecCodigo = current;
    d.ShowModal();
    VoltarPara(current);
}

void TcadConsultaReceberF::DesfazerNFSe1Click()
{
    if (!qryReceber->Active() || qryReceber->IsEmpty()) return;
    if (MessageDlg(QStringLiteral("Tem certeza que deseja desfazer a nfs-e?"), mtConfirmation, {mbYes, mbNo}) != mrYes)
        return;
    const int current = Codigo(qryReceber, "REC_CODIGO");
    // Works on the whole selection, unlike the undoing of an issued invoice.
    ReceberNfse::DesfazNfseInformada(*db_, CodigosSelecionados());
    VoltarPara(current);
}

// Splits off the waste-transport value for the selected rows. Both an exception and a result
// without a posting end here with a message, before the listing is reloaded.
void TcadConsultaReceberF::irarNFSE1Click()
{
    if (!qryReceber->Active() || qryReceber->IsEmpty()) return;
    if (MessageDlg(QStringLiteral("Tem certeza que deseja continuar?"), mtConfirmation, {mbYes, mbNo}) != mrYes) return;
    const int current = Codigo(qryReceber, "REC_CODIGO");
    ReceberNfse::TSeparacao s;
    try {
        s = ReceberNfse::TiraValorResiduo(*db_, CodigosSelecionados(), dadosF ? dadosF->DepartmentCode : 0, rtl::Now());
    } catch (const std::exception& e) {
        Aviso(QString::fromUtf8(e.what()));
        return;
    }
    // A Carregadora of 0 means that no posting came out of the call, so no success is reported.
    if (s.Carregadora == 0) {
        Aviso(QStringLiteral("Não foi possível efetuar o lancaçamento!"));
        return;
    }
    Aviso(QStringLiteral("Nota efetuada com sucesso!"));
    VoltarPara(current);
}

// Undoes the split starting from the current row alone, while the split itself takes the whole
// selection.
void TcadConsultaReceberF::DesfazerVlrNFSe1Click()
{
    if (!qryReceber->Active() || qryReceber->IsEmpty()) return;
    if (MessageDlg(QStringLiteral("Tem certeza que deseja desfazer?"), mtConfirmation, {mbYes, mbNo}) != mrYes) return;
    const int current = Codigo(qryReceber, "REC_CODIGO");
    try {
        // Nothing to undo is an ordinary answer, not an error: the user is told, and the listing
        // need not be reloaded.
        if (ReceberNfse::DesfazValorResiduo(*db_, current) == ReceberNfse::TDesfazResiduo::NadaADesfazer) {
            Aviso(QStringLiteral("Nada a desfazer!"));
            return;
        }
    } catch (const rtl::Exception& e) {
        Aviso(e.Message());
        return;
    }
    VoltarPara(current);
    Aviso(QStringLiteral("Nota desfeita com sucesso!"));
}

void TcadConsultaReceberF::LancamentoMultiplo()
{
    TcadReceberMultiploF d(this, db_);
    d.ShowModal();
    // Refreshes only a listing that is already open, so leaving the form does not start a first
    // search by itself. The result of ShowModal is not considered.
    if (qryReceber->Active()) Filtrar();
}

void TcadConsultaReceberF::LancarContaAvulsa()
{
    TcadContasReceberF entry(this, db_);
    // Must be set before ShowModal, since the form needs to know its mode when it opens.
    entry.ReceivableMode = true;
    entry.ShowModal();
    if (qryReceber->Active()) Filtrar();
}

// Receives each change of status from the invoice routines. A status without text closes the
// panel; asking with `false` may give no panel, and then there is nothing to hide.
void TcadConsultaReceberF::RvdNFSe1StatusChange(ReceberNfse::TStatusNfse status)
{
    const QString text = ReceberNfse::TextoStatus(status);
    if (text.isEmpty()) {
        if (TfrmStatus* panel = SharedStatusPanel(false)) panel->Hide();
    } else {
        TfrmStatus* panel = SharedStatusPanel();
        panel->lblStatus->SetCaption(text);
        panel->ShowWithoutFocus();
    }
    // Lets the panel be drawn before the caller goes on with a long, blocking step. Other waiting
    // events are handled here too, so a handler may run in the middle of an operation.
    if (Application) Application->ProcessMessages();
}

// Selects the whole listing and opens the row menu for it. The first row becomes the current one,
// which matters for entries that act on the current row and not on the selection.
void TcadConsultaReceberF::suiButton16Click()
{
    if (!qryReceber->Active() || qryReceber->IsEmpty()) return;
    qryReceber->First();
    SelecionarTodos();
    // With no mouse click to go by, the menu opens at a fixed point inside the grid, 100 pixels
    // from its left and 150 from its top.
    const QPoint at = suiDBGrid1->mapToGlobal(QPoint(100, 150));
    pmParcelas->Popup(at.x(), at.y());
}
