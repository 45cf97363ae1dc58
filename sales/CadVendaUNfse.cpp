// The document's service invoice (NFS-e): the component's settings from the company row, the
// "F11 - NFS-e" menu from the VENDA row, the checks and the invoice's fields, the RPS number and
// the state kept in VENDA. Sending, cancelling and printing are the NFS-e area's hand-over.

#include "core/DadosU.h"
#include "core/Funcoes/FuncoesU.h"
#include "core/principalU.h"
#include "people/CadClientesU.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/Currency.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/win/Paths.h"
#include "platform/win/Shell.h"
#include "sales/CadVendaCabecalhoRules.h"
#include "sales/CadVendaCampos.h"
#include "sales/CadVendaImpressaoRules.h"
#include "sales/CadVendaNfseRules.h"
#include "sales/CadVendaU.h"
#include "sales/SaleDocumentSave.h"
#include "sales/SalesScreens.h"

#include <QCursor>
#include <QDir>

namespace Nfse = CadVendaNfse;

namespace {

TModalResult NfseAviso(const QString& text)
{
    return MessageDlg(text, mtInformation, {mbOK}, QStringLiteral("ATENÇÃO"));
}

// Kept as raw bytes and decoded with fromUtf8 where it is shown, so the source must stay in UTF-8.
const char* const kNfseNaoEnviada = "Nota não enviada! Verifique o log de RPS no site da prefeitura.";

// Issuing needs both the description dialog and the sender. GerarNFSe calls Descricao without
// testing it, so its caller has to pass this check first.
bool NfseDisponivel()
{
    const SalesScreens::TNfseService& s = SalesScreens::NfseService();
    return bool(s.Descricao) && bool(s.Envia);
}

} // namespace

// Builds the menu and wires it to the button. The handlers capture this, and the menu is owned by
// the form.
void TcadVendaF::CreateNfseControls()
{
    suiPopupMenu4 = new TPopupMenu(this);
    GerarNFSe1 = suiPopupMenu4->Add(QStringLiteral("Gerar NFS-e"));
    CancelarNFSe1 = suiPopupMenu4->Add(QStringLiteral("Cancelar NFS-e"));
    ImprimirNFSe1 = suiPopupMenu4->Add(QStringLiteral("Imprimir NFS-e"));
    GerarNFSe1->OnClick = [this](TObject* s) { GerarNFSe1Click(s); };
    CancelarNFSe1->OnClick = [this](TObject* s) { CancelarNFSe1Click(s); };
    ImprimirNFSe1->OnClick = [this](TObject* s) { ImprimirNFSe1Click(s); };
    suiPopupMenu4->OnPopup = [this](TObject*) {
        // The row is read again so that the menu reflects the stored state. This is skipped while
        // the header is being edited, where a refresh would meet unsaved values, and when there is
        // no row.
        if (tbClientes->Active() && tbClientes->State() == dsBrowse && !tbClientes->IsEmpty()) tbClientes->Refresh();
        suiPopupMenu4Popup();
    };
    btnNfse->SetPopupMenu(suiPopupMenu4);
    // "F11 - NFS-e" pops the menu up where the mouse stands.
    btnNfse->OnClick = [this](TObject*) {
        const QPoint at = QCursor::pos();
        suiPopupMenu4->Popup(at.x(), at.y());
    };
}

// An entry is enabled when the document's stored state allows it and the service provides the
// function, so a missing service greys entries out instead of failing on the click.
void TcadVendaF::suiPopupMenu4Popup()
{
    const TDataSet* h = tbClientes;
    const Nfse::TMenuNfse m = Nfse::MenuNfse(CampoTexto(h, "NFSE_TRANSMITIDA"), CampoTexto(h, "NFSE_CANCELADA"),
                                             CampoTexto(h, "NFSE_CAMINHO"));
    const SalesScreens::TNfseService& s = SalesScreens::NfseService();
    GerarNFSe1->SetEnabled(m.Gerar && NfseDisponivel());
    CancelarNFSe1->SetEnabled(m.Cancelar && bool(s.Cancela));
    ImprimirNFSe1->SetEnabled(m.Imprimir && bool(s.Imprime));
}

// Builds NfseConfig from the company row and the mapped folders. Sending, cancelling and printing
// all pass this object on, so it has to run before them and again when the company's settings
// change.
void TcadVendaF::ConfigNFSE()
{
    const QString folder = win::MapFolder(QStringLiteral("c:\\rivurudi\\mirav\\nfse"));
    QDir().mkpath(folder);
    const Nfse::TEmpresaNfse e = Nfse::EmpresaNfse([this](const char* c) { return CompanyText(c); });
    const QString ini = win::MapFolder(QStringLiteral("C:\\rivurudi\\mirav\\ArqINI"));
    QString provider;
    try {
        bool ok = false;
        const int city = e.CodIbge.trimmed().toInt(&ok);
        // A code that is not a number, a zero or a service without Provedor leaves provider empty,
        // and the settings are built without it.
        if (ok && city != 0 && SalesScreens::NfseService().Provedor)
            provider = SalesScreens::NfseService().Provedor(city, ini);
    } catch (const std::exception&) {
        // No city file or no such city: the component keeps its default schemas.
    }
    NfseConfig = Nfse::ConfigNfse(e, folder, ini, win::MapFolder(QStringLiteral("C:\\RIVURUDI\\mirav\\Schemas\\NFse")),
                                  provider, QDate::currentDate());
    CaminhoNfse = NfseConfig.CaminhoNfse;
}

// Checks the customer and the company, lets the user confirm the description and fills NfseAtual;
// it sends nothing. The outcome is in NfseGerada, which the caller must read, because after a
// refusal NfseAtual has not been filled.
void TcadVendaF::GerarNFSe(int rps, const QString& somenteServicos)
{
    NfseGerada = true;
    TDataSet* h = tbClientes;
    const QVariant customer = h->FieldByName(QStringLiteral("COD_CLIENTE"))->Value();
    TQuery* list = qryListaClientes;
    ReabreListaClientes(customer);
    // Explains the problem, opens the customer's register at the field in question and reads the
    // customer again. The invoice is still refused afterwards, so a corrected customer needs the
    // command to be started anew.
    auto refuse = [&](const QString& text, std::function<void(TCadClientesF&)> focus) {
        NfseAviso(text);
        AbreCadastroCliente(customer, focus);
        ReabreListaClientes(customer);
        NfseGerada = false;
    };
    // The taker.
    const Nfse::TLeitor taker = [list](const char* c) { return CampoTexto(list, c); };
    const QString doc = taker("CPF_CNPJ"), kind = taker("TIPO_CLIENTE");
    // One missing field is reported at a time. Comparing it with each candidate sets at most one
    // focus flag: for Cep, only FocusPostalCode becomes true.
    if (const Nfse::TFaltaTomador missing = Nfse::FaltaTomador(taker); missing.Campo != Nfse::TFaltaCampo::Nenhum) {
        refuse(missing.Texto, [field = missing.Campo](TCadClientesF& f) {
            f.FocusDocument = field == Nfse::TFaltaCampo::Documento;
            f.FocusPostalCode = field == Nfse::TFaltaCampo::Cep;
            f.FocusAddress = field == Nfse::TFaltaCampo::Endereco;
            f.FocusNeighbourhood = field == Nfse::TFaltaCampo::Bairro;
        });
        return;
    }
    if (CompanyText("EMPRESA_CONT_COD_IBGE").isEmpty()) {
        NfseAviso(QStringLiteral("Favor informar o município do contador no cadastro de empresa!"));
        NfseGerada = false;
        return;
    }
    if (dadosF) dadosF->PositionEmpresa();
    // The description dialog with the proposal.
    const QString fixed = CompanyText("NFSE_DESCRICAO");
    // A fixed description in the company row makes the sale's lines unnecessary, so they are not
    // read and the proposal gets an empty list.
    const QList<Nfse::TLinhaNfse> lines =
        fixed.isEmpty() ? Nfse::Linhas(*db_, h->FieldByName(QStringLiteral("NOTA_FISCAL"))->Value())
                        : QList<Nfse::TLinhaNfse>();
    const Nfse::TPropostaNfse proposal =
        Nfse::Proposta(lines, somenteServicos == QLatin1String("SIM"), fixed, RamoAtividade());
    SalesScreens::TNfseDescricao d;
    d.TipoCliente = kind;
    d.CpfCnpj = doc;
    d.Servico = proposal.Texto;
    d.Valor = proposal.Valor;
    d.Email = taker("EMAIL").toLower();
    // The dialog works on d itself, so the text, value and e-mail read from it afterwards are the
    // user's and may differ from the proposal.
    SalesScreens::NfseService().Descricao(d);
    EmailTomadorNfse = d.Email.toLower();
    if (!d.Confirmado) {
        NfseGerada = false;
        return;
    }
    // The rate is checked before the values use it.
    const QString rate = CompanyText("NFSE_ALIQUOTA");
    if (rate.trimmed().isEmpty()) {
        NfseAviso(QStringLiteral("Favor informar a alíquota nas configurações da NFSE!"));
        NfseGerada = false;
        return;
    }
    // Rate, taker and confirmed values come together here, after the last check that can refuse.
    NfseAtual = Nfse::NfseDaDescricao(
        rps, QDateTime::currentDateTime(), NfseConfig.Ambiente == Nfse::TAmbiente::Producao,
        [this](const char* c) { return CompanyText(c); }, taker, {EmailTomadorNfse, d.Servico, d.Valor, d.IssRetido},
        rate);
}

// Issues the invoice in a fixed order: walk-in check, proposed number, filling, real number,
// sending, recording, printing and e-mail. An exception in any step after the walk-in check ends
// in the handler below, and NfseAtual is emptied on the way out.
void TcadVendaF::GerarNFSe1Click(TObject*)
{
    if (!NfseDisponivel()) return;
    TDataSet* h = tbClientes;
    // The walk-in consumer is refused before a number is proposed or a question asked.
    if (const QString walkIn = CadVendaCabecalho::RecusaConsumidor(QStringLiteral("NFSE"), CampoTexto(h, "COD_CLIENTE"),
                                                                   QString(), CompanyText("EMPRESA_COD_CONSUMIDOR"));
        !walkIn.isEmpty()) {
        NfseAviso(walkIn);
        return;
    }
    const int company = CompanyText("COD_EMPRESA").toInt();
    try {
        // The number shown while filling; the counter is advanced only once the checks pass.
        const int proposed = Nfse::RpsProposto(*db_, company);
        // Emptied first, so that nothing of an earlier invoice can remain if filling stops
        // halfway.
        NfseAtual = {};
        const bool onlyServices =
            MessageDlg(QStringLiteral("Somente Serviços?"), mtConfirmation, {mbYes, mbNo}) == mrYes;
        GerarNFSe(proposed, onlyServices ? QStringLiteral("SIM") : QStringLiteral("NÃO"));
        // GerarNFSe has already told the user the particular reason; this adds that nothing was
        // sent. The counter has not moved yet, so the number is still free.
        if (!NfseGerada) {
            NfseAviso(QString::fromUtf8(kNfseNaoEnviada));
            NfseAtual = {};
            return;
        }
        // A failed send still consumes its number: it may stand in the provider's RPS log.
        const int rps = Nfse::AvancaRps(*db_, company);
        // The number AvancaRps returns replaces the proposed one, as the two may differ if the
        // counter moved while the user was filling in.
        NfseAtual.Numero = QString::number(rps);
        const SalesScreens::TNfseEnviada sent = SalesScreens::NfseService().Envia(NfseAtual, NfseConfig);
        // Reached only when Envia returns without throwing. It is recorded before printing and
        // e-mail, so a failure in those later steps does not lose the protocol and the file.
        SaleDocumentSave::NfseSent(*db_, h->FieldByName(QStringLiteral("NOTA_FISCAL"))->Value(), sent.Protocolo,
                                   sent.Arquivo);
        if (h->State() == dsBrowse) h->Refresh();
        if (dadosF) {
            dadosF->ReportEmailTo = CampoTexto(qryListaClientes, "EMAIL").toLower();
            dadosF->ReportEmailSubject = QStringLiteral("Nota Fiscal de Serviço");
        }
        const SalesScreens::TNfseService& s = SalesScreens::NfseService();
        // Without a print function the path is empty, and the e-mail is still offered.
        const QString pdf = s.Imprime ? s.Imprime(sent.Arquivo, NfseConfig) : QString();
        // The callback refers to locals of this handler, so mandaemail must use it before
        // returning and not store it.
        mandaemail(pdf, [&](const QString& to, const QString& subject, const QStringList& message) {
            if (s.EnviaEmail) s.EnviaEmail(sent.Arquivo, to, subject, message);
        });
    } catch (const std::exception& e) {
        const QString text = Nfse::SemCredenciais(QString::fromUtf8(e.what()), NfseConfig);
        // This rejection concerns the customer's postal code, so the register opens at that field
        // in place of the message. The match is on the exact upper-case text.
        if (text.contains(QStringLiteral("CORRESPONDE AO CEP INFORMADO"))) {
            AbreCadastroCliente(h->FieldByName(QStringLiteral("COD_CLIENTE"))->Value(),
                                [](TCadClientesF& f) { f.FocusPostalCode = true; });
            NfseGerada = false;
        } else {
            NfseAviso(text);
        }
    }
    NfseAtual = {};
}

// Cancels with the provider first and marks the document afterwards: if Cancela throws, the
// document keeps its state and the user sees the error.
void TcadVendaF::CancelarNFSe1Click(TObject*)
{
    const SalesScreens::TNfseService& s = SalesScreens::NfseService();
    if (!s.Cancela) return;
    if (MessageDlg(QStringLiteral("Tem certeza que deseja cancelar a NFS-e?"), mtConfirmation, {mbYes, mbNo}) != mrYes)
        return;
    TDataSet* h = tbClientes;
    const QString file = CampoTexto(h, "NFSE_CAMINHO");
    try {
        s.Cancela(file, NfseConfig);
        SaleDocumentSave::NfseCancelled(*db_, h->FieldByName(QStringLiteral("NOTA_FISCAL"))->Value());
        if (h->State() == dsBrowse) h->Refresh();
        // The cancelled invoice's print opens, from the NFS-e folder only.
        const QString pdf = s.Imprime ? s.Imprime(file, NfseConfig) : QString();
        // An empty result, as when the path lies outside PathGer, means that nothing is opened.
        // The path is mapped before the comparison.
        const QString allowed = CadVendaImpressaoRules::PdfNfsePermitido(win::MapPath(pdf), NfseConfig.PathGer);
        if (!allowed.isEmpty())
            win::ShellExecute(QStringLiteral("open"), allowed, QString(), QString(), win::SW_SHOWMAXIMIZED);
    } catch (const std::exception& e) {
        NfseAviso(Nfse::SemCredenciais(QString::fromUtf8(e.what()), NfseConfig));
    }
}

// Prints the stored invoice and then offers to e-mail it. The recipient and subject are set first,
// before printing and the e-mail step.
void TcadVendaF::ImprimirNFSe1Click(TObject*)
{
    const SalesScreens::TNfseService& s = SalesScreens::NfseService();
    if (!s.Imprime) return;
    if (dadosF) {
        dadosF->ReportEmailSubject = QStringLiteral("Nota Fiscal de Serviço");
        dadosF->ReportEmailTo = CampoTexto(qryListaClientes, "EMAIL").toLower();
    }
    const QString file = CampoTexto(tbClientes, "NFSE_CAMINHO");
    QString pdf;
    try {
        // If this throws, pdf stays empty and the method carries on with the stored file.
        pdf = s.Imprime(file, NfseConfig);
    } catch (const std::exception&) {
        // A failed print still offers the e-mail.
    }
    // The e-mail is sent from the stored file and not from the PDF, which is why it can go out
    // without one.
    mandaemail(pdf, [&](const QString& to, const QString& subject, const QStringList& message) {
        if (s.EnviaEmail) s.EnviaEmail(file, to, subject, message);
    });
}
