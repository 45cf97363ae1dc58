// "CRL+T - CT-e" and "CTR+M - MDF-e": the state rule, the customer check, the number proposal,
// the model values built from the pages, and the registration once the XML was written; the
// issue dialog, the XML and the fiscal document manager come through the hand-over.

#include "core/DadosU.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/IniFiles.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/win/Paths.h"
#include "sales/CadVendaCampos.h"
#include "sales/CadVendaTransporteDados.h"
#include "sales/CadVendaTransporteRegistro.h"
#include "sales/CadVendaU.h"
#include "sales/SalesScreens.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>

#include <functional>

namespace {

namespace TE = CadVendaTransporte;

TModalResult EmiAtencao(const QString& text) { return MessageDlg(text, mtWarning, {mbOK}, QStringLiteral("ATENÇÃO")); }

// The current record as column -> text.
TE::TLinha EmiRow(const TDataSet* s)
{
    // An empty row comes back for a missing, closed or empty dataset, so callers can pass one
    // without testing it. Keys are upper-cased, so a lookup has to use the upper-case column name
    // whatever case the dataset reports.
    TE::TLinha row;
    if (!s || !s->Active() || s->IsEmpty()) return row;
    for (int i = 0; i < s->FieldCount(); ++i) row.insert(s->Fields(i)->FieldName().toUpper(), s->Fields(i)->AsString());
    return row;
}

// The match is exact and case-sensitive. Both statuses send the button straight to the manager;
// with any other, such as PENDENTE or an empty text, the issue goes on and a number is proposed
// again.
bool EmiIssued(const QString& status)
{
    return status == QLatin1String("EMITIDA") || status == QLatin1String("CANCELADA");
}

// The station's setting of the technical responsible; nothing when absent.
TE::TRespTecDados EmiRespTec()
{
    // Without dadosF there is no working folder to look in, so all four fields keep their
    // defaults.
    TE::TRespTecDados r;
    if (!dadosF) return r;
    const QDir folder(dadosF->WorkingFolder());
    // The folder is listed instead of opening config.ini by name, so that CONFIG.INI is also found
    // on a case-sensitive file system. The loop does not stop at a match: with several spellings
    // the last in name order supplies all four values, a missing key reading as empty.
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

// The screen's rows after the registration: reread in browse; while the sale is being edited
// the cached rows take the written values, so that saving the sale keeps them.
void EmiSync(TDataSet* sale, TDataSet* row, bool registered, const char* prefix, int number, int series, int company)
{
    // The prefix forms the column names: "CTE" gives CTE_STATUS, CTE_NUMERO and CTE_SERIE in the
    // row, and CTE_NF and CTE_SERIE in the sale.
    const QString p = QLatin1String(prefix);
    // Row and sale are tested separately, since one may be in edit while the other is in browse. A
    // row in edit whose registration was refused matches neither branch and keeps its values.
    if (registered && row->Active() && (row->State() == dsEdit || row->State() == dsInsert)) {
        CampoGrava(row, (p + QStringLiteral("_STATUS")).toLatin1().constData(), QStringLiteral("PENDENTE"));
        CampoGrava(row, (p + QStringLiteral("_NUMERO")).toLatin1().constData(), number);
        CampoGrava(row, (p + QStringLiteral("_SERIE")).toLatin1().constData(), series);
        CampoGrava(row, "COD_EMPRESA", company);
    } else if (row->Active() && row->State() == dsBrowse) {
        row->Refresh();
    }
    if (registered && (sale->State() == dsEdit || sale->State() == dsInsert)) {
        CampoGrava(sale, (p + QStringLiteral("_NF")).toLatin1().constData(), number);
        CampoGrava(sale, (p + QStringLiteral("_SERIE")).toLatin1().constData(), series);
    } else if (sale->State() == dsBrowse) {
        sale->Refresh();
    }
}

// The manager transmits, closes or cancels the document: the screen's row takes the status it
// left, so that the command afterwards only opens the manager and a save of the sale being edited
// does not put the earlier status back.
void EmiStatusDoGerenciador(TDatabase* db, TDataSet* row, TE::TDocTransporte kind, int sale)
{
    if (!row->Active()) return;
    // In browse nothing is pending, so a reread brings the status along with the other columns.
    if (row->State() == dsBrowse) {
        row->Refresh();
        return;
    }
    if (row->State() != dsEdit && row->State() != dsInsert) return;
    // In edit only the status is fetched from the database and written into the cached row,
    // leaving the user's other changes alone. A null result keeps the status already there.
    const QVariant status = TE::StatusRegistrado(*db, kind, sale);
    if (!status.isNull())
        CampoGrava(row, kind == TE::TDocTransporte::Cte ? "CTE_STATUS" : "MDFE_STATUS", status.toString());
}

// The fiscal document manager opened on the sale (page 2 the CT-e, 3 the MDF-e); the row then
// takes the status it left.
void EmiGerenciador(TDatabase* db, TDataSet* row, TE::TDocTransporte kind, int sale)
{
    // The sale's code is set before the manager is called and goes back to -1 once it returns;
    // only then is the status read, because the manager may have changed it.
    if (dadosF) dadosF->VendaDocFiscal = sale;
    SalesScreens::TransportHandOver().Gerenciador(kind == TE::TDocTransporte::Cte ? 2 : 3, sale);
    if (dadosF) dadosF->VendaDocFiscal = -1;
    EmiStatusDoGerenciador(db, row, kind, sale);
}

// After the XML was written: the screen's rows follow the registration and the manager opens; a
// number another sale holds was told and leaves it there.
void EmiAposRegistro(TDatabase* db, TDataSet* sale, TDataSet* row, TE::TDocTransporte kind, const TE::TRegistro& r,
                     int number, int series, int company)
{
    if (r.Resultado == TE::TRegistroResultado::NumeroOcupado) return;
    const int code = CampoTexto(sale, "NOTA_FISCAL").toInt();
    // This value counts only while EmiSync runs: EmiGerenciador sets the sale's code again and
    // ends with -1. A refusal other than an occupied number also gets this far, so the manager
    // opens for it too.
    if (dadosF) dadosF->VendaDocFiscal = bool(r) ? -1 : code;
    EmiSync(sale, row, bool(r), kind == TE::TDocTransporte::Cte ? "CTE" : "MDFE", number, series, company);
    EmiGerenciador(db, row, kind, code);
}

// This Windows path is what gets registered, while the file operations use its mapped form. The
// trailing separator is needed because the file name is appended directly.
const QString kNfeFolder = QStringLiteral("c:\\rivurudi\\mirav\\nfe\\");

// The XML is written under a temporary name and moved into place only once registered, so that
// the file of a document the authority may know is never overwritten. A refused number is told.
TE::TRegistro EmiRegistra(TDatabase* db, TE::TDocTransporte kind, int sale, int number, int series, int company,
                          const std::function<void(const QString&)>& salva)
{
    const QString file = TE::NomeArquivo(kind, number);
    const QString destino = win::MapFolder(kNfeFolder) + file;
    const QString temp = destino + QStringLiteral(".tmp");
    // A leftover from an earlier attempt has to go first, otherwise the exists test further down
    // could take it for the file of this run.
    QFile::remove(temp);
    salva(temp);
    TE::TRegistro r;
    // When the registration throws, the temporary file is dropped and the error passed on; the
    // file under the final name has not been touched by then.
    try {
        r = TE::RegistraDocumento(*db, kind, sale, number, series, company, kNfeFolder + file);
    } catch (...) {
        QFile::remove(temp);
        throw;
    }
    if (!r) {
        QFile::remove(temp);
        // Only an occupied number is told here. Any other refusal goes back silently to the
        // caller, which reads it from the result.
        if (r.Resultado == TE::TRegistroResultado::NumeroOcupado) EmiAtencao(r.Mensagem);
    } else if (QFile::exists(temp)) {
        // QFile::rename does not replace an existing file, so an earlier XML of the same number is
        // removed first. This is reached only after the registration was accepted.
        QFile::remove(destino);
        if (!QFile::rename(temp, destino))
            throw rtl::Exception(QStringLiteral("Não foi possível gravar o arquivo ") + destino);
    }
    return r;
}

} // namespace

// Runs from the hand-over check through the issued shortcut, customer check, number proposal and
// dialog to GerarCte. Nothing is registered here: each early return comes before GerarCte, which
// does the registration.
void TcadVendaF::btnCteClick(TObject*)
{
    const SalesScreens::TTransportHandOver& handOver = SalesScreens::TransportHandOver();
    if (!handOver) {
        EmiAtencao(QStringLiteral("A emissão de CT-e ainda não está disponível."));
        return;
    }
    const int sale = CampoTexto(tbClientes, "NOTA_FISCAL").toInt();
    // Tested before the customer check, so an issued or cancelled CT-e can be opened in the
    // manager even if the customer would not pass now.
    if (EmiIssued(CampoTexto(tbTransporte, "CTE_STATUS")))
        return EmiGerenciador(db_, tbTransporte, TE::TDocTransporte::Cte, sale);
    // The outcome is left in the member ClienteValido, not returned, so it has to be read right
    // after the call.
    ValidaCliente(QStringLiteral("CTE"));
    if (!ClienteValido) return;
    const int company = CompanyText("COD_EMPRESA").toInt();
    const int series = dadosF ? dadosF->FiscalSeries : 0;
    SalesScreens::TEmissorRequest request;
    request.Numero = QString::number(TE::NumeroProposto(*db_, TE::TDocTransporte::Cte, sale,
                                                        tbClientes->FieldByName(QStringLiteral("CTE_NF"))->Value(),
                                                        company, series));
    request.DataEmissao = QDateTime::currentDateTime();
    request.Cfop = CampoTexto(tbTransporte, "COD_CFOP");
    request.Natureza = TE::NaturezaCte(*db_, request.Cfop, CampoTexto(tbTransporte, "CTE_TPCTE"));
    if (!handOver.Emissor(request)) return;
    // Number and date are taken from the request after the dialog, so what it holds at that point
    // is what gets issued.
    GerarCte(request.Numero, request.DataEmissao);
}

// Gathers the model from the row, the page controls and dadosF, then lets EmiRegistra write and
// register it and EmiAposRegistro update the screen.
void TcadVendaF::GerarCte(const QString& numero, const QDateTime& emissao)
{
    const SalesScreens::TTransportHandOver& handOver = SalesScreens::TransportHandOver();
    const int sale = CampoTexto(tbClientes, "NOTA_FISCAL").toInt();
    // Text that is not a whole number gives 0: " 125 " becomes 125, "12a" becomes 0.
    const int number = numero.trimmed().toInt();
    const int series = dadosF ? dadosF->FiscalSeries : 0;
    const int company = CompanyText("COD_EMPRESA").toInt();
    TE::TCteDados in;
    in.cte = EmiRow(tbTransporte);
    in.empresa = dadosF ? EmiRow(dadosF->qryEmpresa) : TE::TLinha();
    in.remetente = TE::Remetente(*db_, CampoTexto(tbTransporte, "COD_REMETENTE").toInt());
    in.cliente = EmiRow(qryListaClientes);
    // Nature, places and driver come from the page controls, so the document carries the texts
    // shown on screen.
    in.natureza = edtCteNatureza->Text();
    in.origemNome = FlatEdit14->Text();
    in.origemUf = edtCteUfOrigem->Text();
    in.destinoNome = FlatEdit15->Text();
    in.destinoUf = edtCteUfDestino->Text();
    in.motoristaNome = FlatEdit19->Text();
    in.motoristaCpf = edtCteCpfMotorista->Text();
    in.observacao = CampoTexto(tbClientes, "OBSERVACAO");
    in.obsNaNota = CampoTexto(tbClientes, "NOTA_OBS_NFE") == QLatin1String("S");
    in.numero = number;
    in.serie = series;
    in.dhEmi = emissao;
    in.versaoSistema = dadosF ? dadosF->ProgramVersion : QString();
    in.producao = handOver.Producao;
    // The upper bound is exclusive, giving 0 to 99999998, at most eight digits. It is drawn anew
    // on each call, also when the same number is issued again.
    in.cCT = int(QRandomGenerator::global()->bounded(99999999));
    // The lambda holds the model by reference, which is sound because EmiRegistra calls it before
    // returning. The path it receives is the temporary one.
    const TE::TRegistro r = EmiRegistra(db_, TE::TDocTransporte::Cte, sale, number, series, company,
                                        [&](const QString& path) { handOver.SalvaCte(in, path); });
    EmiAposRegistro(db_, tbClientes, tbTransporte, TE::TDocTransporte::Cte, r, number, series, company);
}

// Same order of steps as btnCteClick, on tbMDFe and without CFOP and nature.
void TcadVendaF::btnMdfeClick(TObject*)
{
    const SalesScreens::TTransportHandOver& handOver = SalesScreens::TransportHandOver();
    if (!handOver) {
        EmiAtencao(QStringLiteral("A emissão de MDF-e ainda não está disponível."));
        return;
    }
    const int sale = CampoTexto(tbClientes, "NOTA_FISCAL").toInt();
    if (EmiIssued(CampoTexto(tbMDFe, "MDFE_STATUS")))
        return EmiGerenciador(db_, tbMDFe, TE::TDocTransporte::Mdfe, sale);
    ValidaCliente(QStringLiteral("MDFE"));
    if (!ClienteValido) return;
    SalesScreens::TEmissorRequest request;
    request.Mdfe = true;
    request.Numero = QString::number(TE::NumeroProposto(
        *db_, TE::TDocTransporte::Mdfe, sale, tbClientes->FieldByName(QStringLiteral("MDFE_NF"))->Value(),
        CompanyText("COD_EMPRESA").toInt(), dadosF ? dadosF->FiscalSeries : 0));
    request.DataEmissao = QDateTime::currentDateTime();
    if (!handOver.Emissor(request)) return;
    // The request's date is not handed on: GerarMDFE takes the current time itself, unlike
    // GerarCte, which receives the date.
    GerarMDFE(request.Numero, request.CarregamentoPosterior);
}

void TcadVendaF::GerarMDFE(const QString& numero, bool carregamentoPosterior)
{
    const SalesScreens::TTransportHandOver& handOver = SalesScreens::TransportHandOver();
    const int sale = CampoTexto(tbClientes, "NOTA_FISCAL").toInt();
    const int number = numero.trimmed().toInt();
    const int series = dadosF ? dadosF->FiscalSeries : 0;
    const int company = CompanyText("COD_EMPRESA").toInt();
    TE::TMdfeDados in;
    in.mdfe = EmiRow(tbMDFe);
    in.empresa = dadosF ? EmiRow(dadosF->qryEmpresa) : TE::TLinha();
    // Slot 0 is the tractor, slots 1 to 3 the trailers, and a code of 0 or less means an empty
    // slot. Empty trailer slots leave no gap: codes 7, 0, 9, 0 give tractor 7 and a single trailer
    // 9.
    if (MdfeVeiculoPendente[0] > 0) in.tracao = TE::Veiculo(*db_, MdfeVeiculoPendente[0], true);
    for (int i = 1; i < 4; ++i)
        if (MdfeVeiculoPendente[i] > 0) in.reboques.push_back(TE::Veiculo(*db_, MdfeVeiculoPendente[i], false));
    // With no loading place chosen the code stays an empty text instead of "0".
    in.carregamentoCodigo = MdfeCarregamentoPendente > 0 ? QString::number(MdfeCarregamentoPendente) : QString();
    in.carregamentoNome = edtMdfeCarregamento->Text();
    in.carregamentoUf = edtMdfeUfCarregamento->Text();
    // Unlike the trailers, all ten unloading slots are copied, blank ones included, so index i
    // stays the same line as on the page.
    for (int i = 0; i < 10; ++i)
        in.descarga[i] = {MdfeDestinoPendente[i], edtMdfeDestino[i]->Text(), edtMdfeUfDestino[i]->Text(),
                          edtMdfeChave[i]->Text()};
    in.motoristaNome = edtMdfeMotorista->Text();
    in.motoristaCpf = edtMdfeCpfMotorista->Text();
    in.numero = number;
    in.serie = series;
    in.carregamentoPosterior = carregamentoPosterior;
    in.dhEmi = QDateTime::currentDateTime();
    in.versaoSistema = dadosF ? dadosF->ProgramVersion : QString();
    in.producao = handOver.Producao;
    in.cMDF = int(QRandomGenerator::global()->bounded(99999999));
    in.infCpl = CompanyText("MDFE_INFCPL");
    // Read from the station's file at each issue, so a changed setting counts from the next MDF-e
    // on.
    in.respTec = EmiRespTec();
    const TE::TRegistro r = EmiRegistra(db_, TE::TDocTransporte::Mdfe, sale, number, series, company,
                                        [&](const QString& path) { handOver.SalvaMdfe(in, path); });
    EmiAposRegistro(db_, tbClientes, tbMDFe, TE::TDocTransporte::Mdfe, r, number, series, company);
}
