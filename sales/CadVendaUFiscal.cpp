// The document screen's fiscal documents and prints: the document CFOP and the hand-over to the
// fiscal document manager, the CT-e and MDF-e issue, and the views of the freight, the service
// invoice (NFS-e), the transport pages and the print commands, each made here with what the
// screen answers it. Each part below opens with what it holds.

#include "core/DadosU.h"
#include "core/Funcoes/FuncoesU.h"
#include "core/cadSelecionaEmpresaU.h"
#include "core/principalU.h"
#include "people/CadClientesU.h"
#include "people/cadVeiculosU.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/IniFiles.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/ControlGroups.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/FormFile.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/MutedEvent.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/win/Paths.h"
#include "platform/win/Shell.h"
#include "sales/CadVendaBuscas.h"
#include "sales/CadVendaCabecalhoEscrita.h"
#include "sales/CadVendaCabecalhoRules.h"
#include "sales/CadVendaCampos.h"
#include "sales/CadVendaFiscalDados.h"
#include "sales/CadVendaFiscalRules.h"
#include "sales/CadVendaFreteVista.h"
#include "sales/CadVendaImpressaoMenu.h"
#include "sales/CadVendaImpressaoRules.h"
#include "sales/CadVendaLeituras.h"
#include "sales/CadVendaNfseEnvio.h"
#include "sales/CadVendaNfseRules.h"
#include "sales/CadVendaNfseVista.h"
#include "sales/CadVendaRules.h"
#include "sales/CadVendaTela.h"
#include "sales/CadVendaTransporteDados.h"
#include "sales/CadVendaTransporteEmissao.h"
#include "sales/CadVendaTransporteRegistro.h"
#include "sales/CadVendaTransporteRules.h"
#include "sales/CadVendaTransporteVista.h"
#include "sales/CadVendaU.h"
#include "sales/SaleDocumentHeader.h"
#include "sales/SaleDocumentSave.h"
#include "sales/SalesScreens.h"
#include "sales/relVendaNovoU.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QThread>

#include <algorithm>
#include <array>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <span>

// The document's fiscal data: the document CFOP following the customer's place and the lines,
// the CFOP edit, the supplier's access key, and the hand-over of a sale to the fiscal document
// manager as an NF-e or an NFC-e.

namespace R = CadVendaRules;
namespace Fis = CadVendaFiscal;
namespace FisD = CadVendaFiscalDados;

void TcadVendaF::TrocaCFOP()
{
    if (!HeaderEditing()) return;
    TDataSet* h = tbClientes;
    const bool transporte = tbTransporte->Active() && !tbTransporte->IsEmpty();
    const Fis::TCfopEntrada in = Fis::EntradaCfop(
        FisD::Cfop(h), transporte ? FisD::Cfop(tbTransporte) : QString(), CampoTexto(h, "ENTRADA_SAIDA"),
        [this](const char* c) { return CampoTexto(qryListaClientes, c); },
        [this](const char* c) { return CompanyText(c); });
    const Fis::TCfopSaida out = Fis::TrocaCfop(in);
    FisD::GravaCfops(*h,
                     transporte ? [this](const TCampos& c) { Transporte->Grava(*tbTransporte, c); }
                                : std::function<void(const TCampos&)>(),
                     in, out);
    if (out.Mudou && !(principalF && principalF->PurchaseMode)) {
        // The caption and the receive command follow in VerificaEntradaSaida.
        const bool saida = FisD::GravaDirecao(*h, out.Documento);
        CadVendaCabecalhoEscrita::Grava(*h, SaleDocumentHeader::ReturnOf(saida));
        VerificaEntradaSaida();
    }
    if (out.Mudou) {
        if (FisD::GravaDirecao(*h, out.Documento) && principalF) principalF->PurchaseMode = false;
        FisD::CfopNasLinhas(*tbVendaItem, &Linhas, *h, out.Documento, Ocupado);
    }
    if (CampoTexto(h, "ENTRADA_SAIDA") == R::Valor::Entrada)
        for (TControl* c : std::initializer_list<TControl*>{lblFormaPgto, edtFormaPgto, rbFixas, rbOutras})
            c->SetVisible(false);
    if (out.Mudou) VerificaEntradaSaida();
}

void TcadVendaF::edtCfopEnter(TObject*) { cfopAoEntrar_ = edtCfop->Text(); }

void TcadVendaF::edtCfopExit(TObject*)
{
    if (edtCfop->Text() == cfopAoEntrar_) {
        CFOPAlterado = false;
        return;
    }
    CFOPAlterado = true;
    edtCfop->UpdateRecord();
    TrocaCFOP();
    TDataSet* h = tbClientes;
    if (HeaderEditing()) {
        const QString digits = FuncoesU::OnlyDigits(edtCfop->Text());
        if (!digits.isEmpty() && digits.size() != 4) PesquisaCfop();
        if (FuncoesU::OnlyDigits(edtCfop->Text()).size() == 4 && !FisD::CfopDigitadoCadastrado(*db_, *h)) {
            CadVendaTela::AvisoEFoco(QStringLiteral("CFOP Inválido!"), edtCfop);
            return;
        }
    }
    if (edtCfop->Text() != cfopAoEntrar_ && HeaderEditing() && tbVendaItem->Active() && !tbVendaItem->IsEmpty() &&
        MessageDlg(QStringLiteral("Deseja alterar o CFOP em todos os produtos?"), mtConfirmation, {mbYes, mbNo}) ==
            mrYes) {
        const QString cfop = FisD::Cfop(h);
        if (FisD::GravaDirecao(*h, cfop) && principalF) principalF->PurchaseMode = false;
        FisD::CfopEmTodasAsLinhas(*tbVendaItem, &Linhas, cfop, Ocupado);
    }
    VerificaEntradaSaida();
}

// The CFOP search is found through the main window's registry: where it is not registered the
// double click and the space bar open nothing. It writes its choice into the document's row.
void TcadVendaF::PesquisaCfop()
{
    if (!principalF || !PrincipalScreens::Available(QStringLiteral("TPesqCfopF"))) return;
    SalesScreens::CfopSearchRequest() = {SalesScreens::TCfopSearchRequest::TTarget::Sale, tbClientes, edtCfop->Text()};
    PrincipalScreens::Open(QStringLiteral("TPesqCfopF"), *principalF);
    SalesScreens::CfopSearchRequest() = {};
}

void TcadVendaF::btnNfeClick(TObject*) { EntregaAoGerenciador(0, btnNfe); }

void TcadVendaF::btnNfceClick(TObject*) { EntregaAoGerenciador(1, btnNfce); }

// The sale handed to the fiscal document manager as an NF-e (model 0) or an NFC-e (1). An NF-e
// not issued yet passes the customer check first.
void TcadVendaF::EntregaAoGerenciador(int modelo, const TButton* command)
{
    TDataSet* h = tbClientes;
    if (h->Active() && !CadVendaCabecalhoEscrita::Editando(*h)) h->Refresh();
    const QVariant key = h->FieldByName(QStringLiteral("NOTA_FISCAL"))->Value();
    const bool nfe = modelo == 0;
    if ((nfe && key.isNull()) || !principalF) return;
    const bool existing = nfe && Fis::NfeEmitida(*db_, key);
    if (nfe && !existing) {
        ValidaCliente(QStringLiteral("NFE"));
        if (!ClienteValido) return;
        // The drafts that never reached the tax authority give way to a new one.
        SaleDocumentSave::DropNfeDrafts(*db_, key.toInt());
    }
    SalesScreens::FiscalManagerRequest().NotaExistente = existing;
    if (dadosF) {
        dadosF->ModeloDocFiscal = modelo;
        dadosF->VendaDocFiscal = key.isNull() ? -1 : key.toInt();
    }
    PrincipalScreens::Open(ScreenOf(command), *principalF);
    if (dadosF) dadosF->VendaDocFiscal = -1;
}

// ---- The freight: a view of the header's carrier, vehicle and volumes and of the CAD_FRETE row ----
// (TCadVendaFreteVista). The referenced documents' tab is TCadVendaReferenciadasVista.

void TcadVendaF::CreateTransportControls()
{
    TFreteVenda venda;
    venda.EmEdicao = [this] { return HeaderEditing(); };
    venda.Chave = [this] { return tbClientes->FieldByName(QStringLiteral("NOTA_FISCAL"))->Value(); };
    venda.Texto = [this](const char* c) { return CampoTexto(tbClientes, c); };
    venda.Grava = [this](const SaleDocumentHeader::THeaderChange& c) {
        CadVendaCabecalhoEscrita::Grava(*tbClientes, c);
    };
    venda.Rascunhos = &Rascunhos;
    TCadVendaFreteUi ui{};
    ui.edtFrete = edtFrete;
    ui.cbModalidadeFrete = cbModalidadeFrete;
    ui.btnLancarFrete = btnLancarFrete;
    ui.btnRemoverFrete = btnRemoverFrete;
    Frete = new TCadVendaFreteVista(this, *db_, ui, *tbFrete, *qryTransportadoras, std::move(venda));
}

// The document's service invoice (NFS-e) behind "F11 - NFS-e" (TCadVendaNfseMenu); the screen
// answers with the shown sale, its customer's row and registration, and the e-mail.

void TcadVendaF::CreateNfseControls()
{
    TNfseVenda venda;
    venda.Venda = [this] {
        const TDataSet* h = tbClientes;
        auto value = [h](const char* c) {
            return h->Active() ? h->FieldByName(QLatin1String(c))->Value() : QVariant();
        };
        return TNfseVendaMostrada{value("NOTA_FISCAL"), value("COD_CLIENTE"), CampoTexto(h, "NFSE_TRANSMITIDA"),
                                  CampoTexto(h, "NFSE_CANCELADA"), CampoTexto(h, "NFSE_CAMINHO")};
    };
    venda.Relida = [this] {
        if (tbClientes->Active() && !HeaderEditing() && !tbClientes->IsEmpty()) tbClientes->Refresh();
    };
    venda.ReabreTomador = [this](const QVariant& customer) { ReabreListaClientes(customer); };
    venda.Tomador = [this](const char* c) { return CampoTexto(qryListaClientes, c); };
    venda.Cadastro = [this](const QVariant& customer, std::function<void(TCadClientesF&)> prepare) {
        AbreCadastroCliente(customer, std::move(prepare));
    };
    venda.Ramo = [this] { return RamoAtividade(); };
    venda.Email = [this](const QString& pdf, const TNfseEnvioEmail& send) { mandaemail(pdf, send); };
    Nfse = new TCadVendaNfseMenu(this, *db_, {suiPopupMenu4, GerarNFSe1, CancelarNFSe1, ImprimirNFSe1, btnNfse},
                                 std::move(venda));
}

void TcadVendaF::GerarNFSe1Click(TObject*) { Nfse->Gera(); }

// The pages "Dados CT-e" and "MDF-e" of the transport tab are a view of the sale's CAD_CTE and
// CAD_MDFE rows (TCadVendaTransporteVista); the screen answers what they ask of the sale: its CFOP
// by the origin, the freight in its totals, the documents' numbers and the tab brought up.

namespace {

namespace T = CadVendaTransporte;

// The document's series and number into the sale's row being edited (CTE_SERIE, CTE_NF ...),
// each only when it differs.
void TrpCopiaNumero(const TDataSet* t, TDataSet* h, const char* prefix)
{
    if (!h->Active() || !CadVendaCabecalhoEscrita::Editando(*h)) return;
    const QByteArray p(prefix);
    const auto differs = [&](const QByteArray& from, const QByteArray& to) {
        return CampoTexto(t, from.constData()) != CampoTexto(h, to.constData());
    };
    const bool series = differs(p + "_SERIE", p + "_SERIE"), number = differs(p + "_NUMERO", p + "_NF");
    SaleDocumentHeader::THeaderChange c = SaleDocumentHeader::TransportNumber(
        QString::fromLatin1(p), t->FieldByName(QLatin1String(p + "_SERIE"))->Value(),
        t->FieldByName(QLatin1String(p + "_NUMERO"))->Value());
    if (!series) c.CteSerie = c.MdfeSerie = std::nullopt;
    if (!number) c.CteNf = c.MdfeNf = std::nullopt;
    CadVendaCabecalhoEscrita::Grava(*h, c);
}

} // namespace

void TcadVendaF::CreateTransportView()
{
    TTransporteVenda venda;
    venda.EmEdicao = [this] { return HeaderEditing(); };
    venda.Origem = [this](const QString& uf) {
        CadVendaCabecalhoEscrita::Grava(
            *tbClientes, SaleDocumentHeader::Cfop(T::CfopPelaOrigem(edtCfop->Text(), uf, CompanyText("ESTADO"))));
    };
    venda.Numero = [this](const char* prefix, const TDataSet& row) { TrpCopiaNumero(&row, tbClientes, prefix); };
    venda.Frete = [this] {
        if (FisD::FreteNaVenda(*tbClientes, *tbTransporte)) RecalculaFrete();
    };
    venda.TotalBruto = [this] { return CampoMoeda(tbClientes, "TOTAL_BRUTO"); };
    venda.ModalidadeFrete = [this] { return cbModalidadeFrete->Text(); };
    venda.Mostra = [this](bool editar) {
        if (editar && btnAlterar->Enabled() && !HeaderEditing()) btnAlterar->Click();
        suiPageControl1->SetActivePage(tsTransporte);
    };
    Transporte = new TCadVendaTransporteVista(this, *db_, *suiPageControl2, *tbTransporte, *dsTransporte, *tbMDFe,
                                              Rascunhos, std::move(venda));
}

void TcadVendaF::IniciaCte() { Transporte->IniciaCte(tbClientes->FieldByName(QStringLiteral("NOTA_FISCAL"))->Value()); }

void TcadVendaF::IniciaMDFe()
{
    Transporte->IniciaMdfe(tbClientes->FieldByName(QStringLiteral("NOTA_FISCAL"))->Value());
}

void TcadVendaF::CteDestinoDoCliente(const QVariant& customer) { Transporte->DestinoDoCliente(customer); }

// The text typed into a picker looked up: the choice (or none) shown with its companion and kept
// pending. False when nothing was looked up: the text emptied (none pending) or no lookup.
bool TcadVendaF::EscolheNoPicker(TEdit* name, TEdit* extra, int& pending, const CadVendaBuscas::TBusca& lookup)
{
    if (name->Text().isEmpty()) {
        pending = -1;
        return false;
    }
    if (!lookup) return false;
    const CadVendaBuscas::TEscolha choice = lookup(db_, name->Text());
    pending = choice.Code;
    SetPickerText(name, choice.Text);
    if (extra) extra->SetText(choice.Extra);
    return true;
}

bool TcadVendaF::ValidaTransporte(const QString& kind)
{
    return Transporte->Valida(kind == QLatin1String("CTE"), CompanyText("RNTRC"));
}


// "CRL+T - CT-e" and "CTR+M - MDF-e": the state rule, the customer check, the number proposal,
// the model values built from the pages, and the registration once the XML was written; the
// issue dialog, the XML and the fiscal document manager come through the hand-over.

namespace {


bool EmiIssued(const QString& status)
{
    return status == QLatin1String("EMITIDA") || status == QLatin1String("CANCELADA");
}

// The station's setting of the technical responsible; nothing when absent.
T::TRespTecDados EmiRespTec()
{
    T::TRespTecDados r;
    if (!dadosF) return r;
    const QDir folder(dadosF->WorkingFolder());
    for (const QFileInfo& f : folder.entryInfoList(QDir::Files, QDir::Name))
        if (f.fileName().compare(QLatin1String("config.ini"), Qt::CaseInsensitive) == 0) {
            rtl::TIniFile ini(f.absoluteFilePath());
            const QString section = QStringLiteral("RESP_TECNICO");
            r.CNPJ = ini.ReadString(section, QStringLiteral("CNPJ"), QString());
            r.xContato = ini.ReadString(section, QStringLiteral("CONTATO"), QString());
            r.email = ini.ReadString(section, QStringLiteral("EMAIL"), QString());
            r.fone = ini.ReadString(section, QStringLiteral("FONE"), QString());
        }
    return r;
}

// Columns the registration or the manager wrote to the database with statements of their own,
// shown as stored on a row of the sale being edited: the sale's save finds the row as it now stands
// and writes them no more. A page's row only shows the document, whose draft takes a stored value
// of a row it adds for that row's insert.
void Registrados(TDataSet& rows, const TCampos& columns)
{
    for (const auto& [column, value] : columns)
        if (TField* f = rows.FindField(QLatin1String(column))) rows.SetStoredValue(f, value);
}

// The screen's rows after the registration: read again in browse; while the sale is being edited
// the page's row and the header take the written values as stored (above).
void EmiSync(TCadVendaTransporteVista& pages, TDataSet* sale, TDataSet* row, bool registered, const char* prefix,
             int number, int series, int company)
{
    const QString p = QLatin1String(prefix);
    if (registered && pages.Aberta(*row)) {
        const QByteArray status = (p + QStringLiteral("_STATUS")).toLatin1();
        const QByteArray numero = (p + QStringLiteral("_NUMERO")).toLatin1();
        const QByteArray serie = (p + QStringLiteral("_SERIE")).toLatin1();
        Registrados(*row, {{status.constData(), QStringLiteral("PENDENTE")},
                           {numero.constData(), number},
                           {serie.constData(), series},
                           {"COD_EMPRESA", company}});
    } else if (row->Active() && !pages.Aberta(*row) && row->State() == dsBrowse) {
        row->Refresh();
    }
    if (!sale->Active()) return;
    if (!CadVendaCabecalhoEscrita::Editando(*sale)) sale->Refresh();
    else if (registered) {
        // A new header holds them for its insert.
        const TCampos columns = SaleDocumentHeader::TransportNumber(p, series, number).Columns();
        if (CadVendaCabecalhoEscrita::Novo(*sale)) CadVendaCabecalhoEscrita::Grava(*sale, columns);
        else Registrados(*sale, columns);
    }
}

// The manager transmits, closes or cancels the document: the screen's row takes the status it
// left, so that the command afterwards only opens the manager and a save of the sale being edited
// does not put the earlier status back.
void EmiStatusDoGerenciador(TCadVendaTransporteVista& pages, TDatabase* db, TDataSet* row, T::TDocTransporte kind,
                            int sale)
{
    if (!row->Active()) return;
    if (!pages.Aberta(*row)) {
        if (row->State() == dsBrowse) row->Refresh();
        return;
    }
    const QVariant status = T::StatusRegistrado(*db, kind, sale);
    if (!status.isNull())
        Registrados(*row, {{kind == T::TDocTransporte::Cte ? "CTE_STATUS" : "MDFE_STATUS", status.toString()}});
}

// The fiscal document manager opened on the sale (page 2 the CT-e, 3 the MDF-e); the row then
// takes the status it left.
void EmiGerenciador(TCadVendaTransporteVista& pages, TDatabase* db, TDataSet* row, T::TDocTransporte kind, int sale)
{
    if (dadosF) dadosF->VendaDocFiscal = sale;
    SalesScreens::TransportHandOver().Gerenciador(kind == T::TDocTransporte::Cte ? 2 : 3, sale);
    if (dadosF) dadosF->VendaDocFiscal = -1;
    EmiStatusDoGerenciador(pages, db, row, kind, sale);
}

const QString kNfeFolder = QStringLiteral("c:\\rivurudi\\mirav\\nfe\\");

// The XML is written under a temporary name and moved into place only once registered, so that
// the file of a document the authority may know is never overwritten. A refused number is told.
T::TRegistro EmiRegistra(TDatabase* db, T::TDocTransporte kind, const T::TEmissao& e,
                         const std::function<void(const QString&)>& salva)
{
    const QString file = T::NomeArquivo(kind, e.Numero);
    const QString destino = win::MapFolder(kNfeFolder) + file;
    const QString temp = destino + QStringLiteral(".tmp");
    QFile::remove(temp);
    salva(temp);
    T::TRegistro r;
    try {
        r = T::RegistraDocumento(*db, kind, e.Venda, e.Numero, e.Serie, e.Empresa, kNfeFolder + file);
    } catch (...) {
        QFile::remove(temp);
        throw;
    }
    if (!r) {
        QFile::remove(temp);
        if (r.Resultado == T::TRegistroResultado::NumeroOcupado) CadVendaTela::Aviso(r.Mensagem, mtWarning);
    } else if (QFile::exists(temp)) {
        QFile::remove(destino);
        if (!QFile::rename(temp, destino))
            throw rtl::Exception(QStringLiteral("Não foi possível gravar o arquivo ") + destino);
    }
    return r;
}

// The document written and registered; then the screen's rows follow the registration and the
// manager opens. A number another sale holds was told and leaves it there.
void EmiGera(TCadVendaTransporteVista& pages, TDatabase* db, TDataSet* sale, TDataSet* row, T::TDocTransporte kind,
             const T::TEmissao& e, const std::function<void(const QString&)>& salva)
{
    const T::TRegistro r = EmiRegistra(db, kind, e, salva);
    if (r.Resultado == T::TRegistroResultado::NumeroOcupado) return;
    if (dadosF) dadosF->VendaDocFiscal = bool(r) ? -1 : e.Venda;
    EmiSync(pages, sale, row, bool(r), kind == T::TDocTransporte::Cte ? "CTE" : "MDFE", e.Numero, e.Serie, e.Empresa);
    EmiGerenciador(pages, db, row, kind, e.Venda);
}

// The sale, the typed number and the station's series a document is built with.
T::TEmissao EmiEmissao(const TDataSet* sale, const QString& numero, const QDateTime& emissao, int company)
{
    return {CampoTexto(sale, "NOTA_FISCAL").toInt(),
            numero.trimmed().toInt(),
            dadosF ? dadosF->FiscalSeries : 0,
            company,
            emissao,
            dadosF ? dadosF->ProgramVersion : QString(),
            SalesScreens::TransportHandOver().Producao};
}

} // namespace

void TcadVendaF::btnCteClick(TObject*) { EmiteTransporte(false); }

void TcadVendaF::btnMdfeClick(TObject*) { EmiteTransporte(true); }

void TcadVendaF::EmiteTransporte(bool mdfe)
{
    const SalesScreens::TTransportHandOver& handOver = SalesScreens::TransportHandOver();
    const T::TDocTransporte kind = mdfe ? T::TDocTransporte::Mdfe : T::TDocTransporte::Cte;
    if (!handOver) {
        CadVendaTela::Aviso(mdfe ? QStringLiteral("A emissão de MDF-e ainda não está disponível.")
                                 : QStringLiteral("A emissão de CT-e ainda não está disponível."),
                            mtWarning);
        return;
    }
    TQuery* row = mdfe ? tbMDFe : tbTransporte;
    const int sale = CampoTexto(tbClientes, "NOTA_FISCAL").toInt();
    if (EmiIssued(CampoTexto(row, mdfe ? "MDFE_STATUS" : "CTE_STATUS")))
        return EmiGerenciador(*Transporte, db_, row, kind, sale);
    ValidaCliente(mdfe ? QStringLiteral("MDFE") : QStringLiteral("CTE"));
    if (!ClienteValido) return;
    const T::TEmissao e =
        EmiEmissao(tbClientes, QString(), QDateTime::currentDateTime(), CompanyText("COD_EMPRESA").toInt());
    SalesScreens::TEmissorRequest request = T::PedidoDoEmissor(
        *db_, kind, e, tbClientes->FieldByName(mdfe ? QStringLiteral("MDFE_NF") : QStringLiteral("CTE_NF"))->Value(),
        *tbTransporte);
    if (!handOver.Emissor(request)) return;
    if (mdfe) GerarMDFE(request.Numero, request.CarregamentoPosterior);
    else GerarCte(request.Numero, request.DataEmissao);
}

void TcadVendaF::GerarCte(const QString& numero, const QDateTime& emissao)
{
    const SalesScreens::TTransportHandOver& handOver = SalesScreens::TransportHandOver();
    const T::TEmissao e = EmiEmissao(tbClientes, numero, emissao, CompanyText("COD_EMPRESA").toInt());
    const T::TCteDados in = T::CteDados(*db_, *tbTransporte, dadosF ? dadosF->qryEmpresa : nullptr, qryListaClientes,
                                        *tbClientes, Transporte->CtePagina(), e);
    EmiGera(*Transporte, db_, tbClientes, tbTransporte, T::TDocTransporte::Cte, e,
            [&](const QString& path) { handOver.SalvaCte(in, path); });
}

void TcadVendaF::GerarMDFE(const QString& numero, bool carregamentoPosterior)
{
    const SalesScreens::TTransportHandOver& handOver = SalesScreens::TransportHandOver();
    const T::TEmissao e =
        EmiEmissao(tbClientes, numero, QDateTime::currentDateTime(), CompanyText("COD_EMPRESA").toInt());
    const T::TMdfeDados in =
        T::MdfeDados(*db_, *tbMDFe, dadosF ? dadosF->qryEmpresa : nullptr, Transporte->MdfePagina(), e,
                     {carregamentoPosterior, CompanyText("MDFE_INFCPL"), EmiRespTec()});
    EmiGera(*Transporte, db_, tbClientes, tbMDFe, T::TDocTransporte::Mdfe, e,
            [&](const QString& path) { handOver.SalvaMdfe(in, path); });
}

// The document's print and send commands (TCadVendaImpressaoMenu) over the shown header; the
// screen answers with its line of business, its customer's row and the dental chart.

void TcadVendaF::CreatePrintControls()
{
    TImpressaoVenda venda;
    venda.Ramo = [this] { return RamoAtividade(); };
    venda.Cliente = [this](const char* c) { return CampoTexto(qryListaClientes, c); };
    venda.Dentes = [this] { return FisD::DentesMarcados(*tbOdontoGrama); };
    Impressao = new TCadVendaImpressaoMenu(this, *db_,
                                           {btnImpVenda, btnImpCupom, suiPopupMenu3, ImprimirVendaem1via1, relven,
                                            ImprimirVendaemduasVias2SemValor1, MenuItem1, ImprimirPromissria1,
                                            mnuImprimirColunas, ImprimirNotaAvulsta1, suiPopupMenu6, MenuItem3,
                                            MenuItem4, TimerClose, timerhide},
                                           *tbClientes, std::move(venda));
}

CadVendaImpressaoRules::TLayoutVenda TcadVendaF::LayoutImpVenda() const { return Impressao->Layout(); }
