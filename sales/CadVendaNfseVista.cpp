/*
 * Runs the service invoice menu of the sale screen: generating, cancelling and printing. The
 * sale's data come through the venda_ callbacks, the provider's work through
 * SalesScreens::NfseService, whose functions may be absent and are tested before use, and the
 * settings from Config, which Configura fills. Gera has Preenche build the invoice in atual_, then
 * sends it through CadVendaNfseEnvio and prints it; after a send or a cancellation the sale is
 * read again.
 */
#include "sales/CadVendaNfseVista.h"

#include "core/DadosU.h"
#include "people/CadClientesU.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/win/Paths.h"
#include "platform/win/Shell.h"
#include "sales/CadVendaCabecalhoRules.h"
#include "sales/CadVendaCampos.h"
#include "sales/CadVendaImpressaoRules.h"
#include "sales/CadVendaNfseEnvio.h"
#include "sales/CadVendaTela.h"
#include "sales/SaleDocumentSave.h"
#include "sales/SalesScreens.h"

#include <QDate>
#include <QDateTime>

namespace {

namespace NfsV = CadVendaNfse;

const char* const kNfsVNaoEnviada = "Nota não enviada! Verifique o log de RPS no site da prefeitura.";

// Generating needs both the dialog and the send; cancelling and printing test their own function.
bool NfsVDisponivel()
{
    const SalesScreens::TNfseService& s = SalesScreens::NfseService();
    return bool(s.Descricao) && bool(s.Envia);
}

// Its signature also lets it serve as the TLeitor for the company's columns.
QString NfsVEmpresa(const char* column) { return CampoTexto(dadosF ? dadosF->qryEmpresa : nullptr, column); }

} // namespace

TCadVendaNfseMenu::TCadVendaNfseMenu(QObject* owner, TDatabase& db, const TCadVendaNfseUi& ui, TNfseVenda venda)
    : QObject(owner), TCadVendaNfseUi(ui), db_(db), venda_(std::move(venda))
{
    // The handlers hold this, so the widgets must not fire them once this object is gone.
    GerarNFSe1->OnClick = [this](TObject*) { Gera(); };
    CancelarNFSe1->OnClick = [this](TObject*) { Cancela(); };
    ImprimirNFSe1->OnClick = [this](TObject*) { Imprime(); };
    // The sale is read again as the menu opens, so the items follow the stored state rather than
    // the one last shown.
    suiPopupMenu4->OnPopup = [this](TObject*) {
        venda_.Relida();
        AtualizaMenu();
    };
    // "F11 - NFS-e" pops the menu up where the mouse stands.
    btnNfse->OnClick = [this](TObject*) { CadVendaTela::MenuNoMouse(suiPopupMenu4); };
}

void TCadVendaNfseMenu::Configura()
{
    // Built here and reused by the send, the cancellation and the prints; a change to the
    // company's settings reaches them after another call.
    Config = NfsV::ConfigDaEmpresa(NfsVEmpresa, SalesScreens::NfseService().Provedor, QDate::currentDate());
}

void TCadVendaNfseMenu::AtualizaMenu()
{
    const TNfseVendaMostrada v = venda_.Venda();
    const NfsV::TMenuNfse m = NfsV::MenuNfse(v.Transmitida, v.Cancelada, v.Caminho);
    const SalesScreens::TNfseService& s = SalesScreens::NfseService();
    GerarNFSe1->SetEnabled(m.Gerar && NfsVDisponivel());
    CancelarNFSe1->SetEnabled(m.Cancelar && bool(s.Cancela));
    ImprimirNFSe1->SetEnabled(m.Imprimir && bool(s.Imprime));
}

// Returns true only with atual_ ready to send. Missing data, an unconfirmed dialog and a blank
// rate each give false, and no RPS number has been taken by then.
bool TCadVendaNfseMenu::Preenche(int rps, bool somenteServicos)
{
    const TNfseVendaMostrada v = venda_.Venda();
    venda_.ReabreTomador(v.Cliente);
    const NfsV::TLeitor taker = venda_.Tomador;
    const NfsV::TLeitor company = NfsVEmpresa;
    if (const NfsV::TFaltaTomador missing = NfsV::FaltaParaNfse(taker, company); !missing.Texto.isEmpty()) {
        CadVendaTela::Aviso(missing.Texto);
        // Nenhum points at no field of the client to correct, so the registration stays closed.
        if (missing.Campo == NfsV::TFaltaCampo::Nenhum) return false;
        venda_.Cadastro(v.Cliente, [field = missing.Campo](TCadClientesF& f) {
            f.FocusDocument = field == NfsV::TFaltaCampo::Documento;
            f.FocusPostalCode = field == NfsV::TFaltaCampo::Cep;
            f.FocusAddress = field == NfsV::TFaltaCampo::Endereco;
            f.FocusNeighbourhood = field == NfsV::TFaltaCampo::Bairro;
        });
        // The taker is reopened after the registration, but the attempt still ends: the user must
        // generate again with the corrected data.
        venda_.ReabreTomador(v.Cliente);
        return false;
    }
    if (dadosF) dadosF->PositionEmpresa();
    // The description dialog with the proposal.
    SalesScreens::TNfseDescricao d = CadVendaNfseEnvio::DescricaoProposta(
        db_, v.Nota, somenteServicos, NfsVEmpresa("NFSE_DESCRICAO"), venda_.Ramo(), taker);
    // The dialog edits d in place, so the values below are the user's, not the proposal's.
    SalesScreens::NfseService().Descricao(d);
    const QString email = d.Email.toLower();
    if (!d.Confirmado) return false;
    // The rate is checked before the values use it.
    const QString rate = NfsVEmpresa("NFSE_ALIQUOTA");
    if (rate.trimmed().isEmpty()) {
        CadVendaTela::Aviso(QStringLiteral("Favor informar a alíquota nas configurações da NFSE!"));
        return false;
    }
    // The rps given here is provisional; EnviaRps replaces it.
    atual_ = NfsV::NfseDaDescricao(rps, QDateTime::currentDateTime(), Config.Ambiente == NfsV::TAmbiente::Producao,
                                   company, taker, {email, d.Servico, d.Valor, d.IssRetido}, rate);
    return true;
}

void TCadVendaNfseMenu::Gera()
{
    if (!NfsVDisponivel()) return;
    const TNfseVendaMostrada v = venda_.Venda();
    if (const QString walkIn = CadVendaCabecalho::RecusaConsumidor(QStringLiteral("NFSE"), v.Cliente.toString(),
                                                                   QString(), NfsVEmpresa("EMPRESA_COD_CONSUMIDOR"));
        !walkIn.isEmpty()) {
        CadVendaTela::Aviso(walkIn);
        return;
    }
    const int company = NfsVEmpresa("COD_EMPRESA").toInt();
    try {
        // The number shown while filling; the counter is advanced only once the checks pass.
        const int proposed = NfsV::RpsProposto(db_, company);
        atual_ = {};
        const bool onlyServices =
            MessageDlg(QStringLiteral("Somente Serviços?"), mtConfirmation, {mbYes, mbNo}) == mrYes;
        if (!Preenche(proposed, onlyServices)) {
            CadVendaTela::Aviso(QString::fromUtf8(kNfsVNaoEnviada));
            atual_ = {};
            return;
        }
        // An installation without the providers' files takes no number for a send that cannot go.
        if (const QString refusal = NfsV::RecusaEnvio(Config, SalesScreens::NfseService().Provedor);
            !refusal.isEmpty()) {
            CadVendaTela::Aviso(refusal);
            atual_ = {};
            return;
        }
        // From here on the company's number is spent even when the send fails, which is why the
        // checks stand above.
        const SalesScreens::TNfseEnviada sent =
            CadVendaNfseEnvio::EnviaRps(db_, company, v.Nota, atual_, [this](const NfsV::TNfse& n) {
                return SalesScreens::NfseService().Envia(n, Config);
            });
        venda_.Relida();
        // The sale is already recorded as sent, so a failed print reaches the catch as a message
        // and does not undo it.
        ImprimeEEnvia(sent.Arquivo, false);
    } catch (const std::exception& e) {
        const QString text = NfsV::SemCredenciais(QString::fromUtf8(e.what()), Config);
        // This wording opens the client at the postal code instead of showing the message; any
        // other text falls to the plain notice.
        if (text.contains(QStringLiteral("CORRESPONDE AO CEP INFORMADO")))
            venda_.Cadastro(v.Cliente, [](TCadClientesF& f) { f.FocusPostalCode = true; });
        else CadVendaTela::Aviso(text);
    }
    atual_ = {};
}

void TCadVendaNfseMenu::Cancela()
{
    const SalesScreens::TNfseService& s = SalesScreens::NfseService();
    if (!s.Cancela) return;
    if (MessageDlg(QStringLiteral("Tem certeza que deseja cancelar a NFS-e?"), mtConfirmation, {mbYes, mbNo}) != mrYes)
        return;
    const TNfseVendaMostrada v = venda_.Venda();
    try {
        // The provider cancels first: if it throws, the sale is not marked as cancelled. v keeps
        // the path read before the update.
        s.Cancela(v.Caminho, Config);
        SaleDocumentSave::NfseCancelled(db_, v.Nota);
        venda_.Relida();
        // The cancelled invoice's print opens, from the NFS-e folder only.
        const QString pdf = CadVendaNfseEnvio::PdfDaNfse(s, v.Caminho, Config, false);
        // An empty result means the file may not be opened, and nothing is launched.
        const QString allowed = CadVendaImpressaoRules::PdfNfsePermitido(win::MapPath(pdf), Config.PathGer);
        if (!allowed.isEmpty())
            win::ShellExecute(QStringLiteral("open"), allowed, QString(), QString(), win::SW_SHOWMAXIMIZED);
    } catch (const std::exception& e) {
        CadVendaTela::Aviso(NfsV::SemCredenciais(QString::fromUtf8(e.what()), Config));
    }
}

void TCadVendaNfseMenu::Imprime()
{
    // A failed print is quiet here: the e-mail step still runs, with an empty PDF name.
    if (SalesScreens::NfseService().Imprime) ImprimeEEnvia(venda_.Venda().Caminho, true);
}

void TCadVendaNfseMenu::ImprimeEEnvia(const QString& file, bool quiet)
{
    const SalesScreens::TNfseService& s = SalesScreens::NfseService();
    if (dadosF) {
        dadosF->ReportEmailSubject = QStringLiteral("Nota Fiscal de Serviço");
        dadosF->ReportEmailTo = venda_.Tomador("EMAIL").toLower();
    }
    // The callback captures by reference, so it is valid only while this call runs; Email must not
    // keep it.
    venda_.Email(CadVendaNfseEnvio::PdfDaNfse(s, file, Config, quiet),
                 [&](const QString& to, const QString& subject, const QStringList& message) {
                     if (s.EnviaEmail) s.EnviaEmail(file, to, subject, message);
                 });
}
