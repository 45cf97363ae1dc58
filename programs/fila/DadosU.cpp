/*
 * Sets up the connection, queries and tables of the queue program and keeps the station's settings
 * next to them. Connecting reads CONFIG.INI through an event, and opening the station, company or
 * document query runs hooks that fill its parameters or copy its row into members. The usual order
 * is therefore Connect, then the company and station rows, since the station query needs the
 * register number from CONFIG.INI. The stock methods use the company row and the sale left in
 * members, and turn exceptions into entries of the error file.
 */
#include "programs/fila/DadosU.h"

#include "core/DadosEstoque.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/Classes.h"

#include <QDir>
#include <QFileInfo>

namespace fila {

namespace {

// Each list entry becomes one SQL line. An empty list gives a query whose text is set later, as
// for qryUpdate.
std::unique_ptr<TQuery> Query(TDatabase* db, const QStringList& lines)
{
    auto q = std::make_unique<TQuery>(db);
    for (const QString& l : lines) q->SQL.Add(l);
    return q;
}

std::unique_ptr<TTable> Table(TDatabase* db, const QString& name)
{
    auto t = std::make_unique<TTable>();
    t->SetDatabase(db);
    t->TableName = name;
    return t;
}

} // namespace

// Nothing is opened here. Dados is only a plain pointer to the connection that database_ owns, and
// the event handlers capture this, so the object must stay where it is.
TDadosF::TDadosF(const QString& workingFolder) : workingFolder_(workingFolder), database_(std::make_unique<TDatabase>())
{
    Dados = database_.get();
    Dados->DatabaseName = QStringLiteral("dados");
    // Runs before the connection opens, which is the moment the parameters can still be filled.
    Dados->BeforeConnect = [this](TDatabase* db) { DadosBeforeConnect(db); };
    qryEmpresa = Query(Dados, {QStringLiteral("SELECT * FROM EMPRESA")});
    qryECF =
        Query(Dados, {QStringLiteral("SELECT * FROM CAD_ECF"), QStringLiteral("WHERE CAD_ECF.ECF_NRCAIXA=:pCaixa")});
    qryCadNFE = Query(Dados, {QStringLiteral("select cad_nfe.* from cad_nfe"),
                              QStringLiteral("where cad_nfe.venda_notafiscal=:pNotaFiscal"),
                              QStringLiteral("and cad_nfe.nfe_modelo=:pModelo")});
    // A live result lets rows be inserted and edited through the dataset; the AfterInsert hook
    // below depends on that.
    qryCadNFE->RequestLive = true;
    qryPegaUF = Query(Dados, {QStringLiteral("select cod_estado from municipios where"),
                              QStringLiteral("municipios.cod_ibge=:pIBGE")});
    qryUpdate = Query(Dados, {});
    qryEstoque = Query(Dados, {});
    tbImpostos = Table(Dados, QStringLiteral("IMPOSTOS"));
    tbPisCofins = Table(Dados, QStringLiteral("PISCOFINS"));
    tbParcelas = Table(Dados, QStringLiteral("RECEBER"));
    // Read only: the money rows have their own writer.
    tbParcelas->SetUpdatesHandedOver(true);
    tbFila = Table(Dados, QStringLiteral("CAD_FILA"));
    tbUpdate = Table(Dados, QStringLiteral("CAD_UPDATE"));

    // With the parameters set in BeforeOpen, callers only close and open the query to get the row
    // for the current state.
    qryECF->BeforeOpen = [this](TDataSet*) { qryECFBeforeOpen(); };
    qryECF->AfterOpen = [this](TDataSet*) { qryECFAfterOpen(); };
    qryEmpresa->AfterOpen = [this](TDataSet*) { qryEmpresaAfterOpen(); };
    qryCadNFE->BeforeOpen = [this](TDataSet*) { qryCadNFEBeforeOpen(); };
    qryCadNFE->AfterInsert = [this](TDataSet*) { qryCadNFEAfterInsert(); };
}

// Defined here because the header only forward-declares the dataset classes, and unique_ptr needs
// the complete types to delete them.
TDadosF::~TDadosF() = default;

QString TDadosF::ConfigPath() const { return QDir(workingFolder_).filePath(QStringLiteral("CONFIG.INI")); }

// On an open connection this does nothing, so a changed CONFIG.INI is read only at the next real
// connect. An EConfigError passes through to the caller.
void TDadosF::Connect()
{
    if (!Dados->Connected()) Dados->Open();
}

// The station members are assigned only after the whole file has been read and interpreted. If
// that raises, they keep their earlier values, while the connection parameters are already
// cleared.
void TDadosF::DadosBeforeConnect(TDatabase* sender)
{
    sender->Params.clear();
    if (!QFileInfo::exists(ConfigPath()))
        throw EConfigError(QStringLiteral("CONFIG.INI não encontrado na pasta %1: o Fila não pode iniciar")
                               .arg(QDir::toNativeSeparators(workingFolder_)));
    const QStringList lines = rtl::LoadFromFile(ConfigPath(), rtl::TEncoding::Auto);
    const TConfig config = ReadConfig(lines);
    // The lines go to the connection as Mirav gives them; the file itself is never rewritten.
    sender->Params = ConnectionLines(lines);
    NumerodoCaixa = config.NumerodoCaixa;
    Caixadeconta = config.Caixadeconta;
    Serie = config.Serie;
    DuasVias = config.DuasVias;
    SenhaAtendimento = config.SenhaAtendimento;
    // Database path and computer name are kept from the first connection that gave a path. A
    // reconnect refreshes the settings above but not these two.
    if (CaminhoBanco.isEmpty()) {
        CaminhoBanco = config.CaminhoBanco;
        NomeComputador = config.NomeComputador;
    }
}

// Leading zeros are dropped, so "003" gives 3; an empty or non-numeric text gives 0.
int TDadosF::RegisterNumber() const { return NumerodoCaixa.toInt(); }

// A code below 1 is changed to 1 in the member itself, so later readers see the company in use.
// Closing first forces a fresh read of the table.
void TDadosF::OpenCompany()
{
    if (CodigoEmpresa < 1) CodigoEmpresa = 1;
    qryEmpresa->Close();
    qryEmpresa->Open();
    qryEmpresa->Locate(QStringLiteral("COD_EMPRESA"), CodigoEmpresa);
}

// The hooks do the rest: BeforeOpen puts in the register number, AfterOpen takes over printer and
// series.
void TDadosF::OpenStation()
{
    qryECF->Close();
    qryECF->Open();
}

// A closed query, no row and an unknown column all give an empty text, so the caller cannot tell
// them from an empty value.
QString TDadosF::StationText(const QString& column) const
{
    if (!qryECF->Active() || qryECF->IsEmpty()) return QString();
    TField* f = qryECF->FindField(column);
    return f ? f->AsString() : QString();
}

QString TDadosF::CompanyText(const QString& column) const
{
    if (!qryEmpresa->Active() || qryEmpresa->IsEmpty()) return QString();
    TField* f = qryEmpresa->FindField(column);
    return f ? f->AsString() : QString();
}

// The replay runs only after a successful recording. When that returns false, rows already pending
// wait for a later replay.
void TDadosF::Estoque()
{
    if (RecordStock()) ReplayStock();
}

bool TDadosF::RecordStock()
{
    const QString sale = VendaEstoque;
    const QString mode = EstoqueFISCAL;
    // The mode is used up by this call, even when the company keeps no stock or the writing fails.
    // It must be set again before the next sale; VendaEstoque stays.
    EstoqueFISCAL.clear();
    // Also returns false, but without an entry in the error file, because there is nothing to
    // record.
    if (CompanyText(QStringLiteral("NAOCONTROLAESTOQUE")) == QStringLiteral("S")) return false;
    DadosEstoque::TStockRequest request;
    request.Document = sale.toInt();
    request.Mode = mode;
    request.LastCost = CompanyText(QStringLiteral("ULTIMOCUSTO")) == QStringLiteral("S");
    request.QuotesMoveExits = DadosEstoque::QuotesMoveExits(CompanyText(QStringLiteral("EMPRESA_RAMOATIVIDADE")));
    try {
        DadosEstoque::Record(*Dados, request);
    } catch (const std::exception& e) {
        WriteQueueErrorFile(
            QStringLiteral("ESTOQUE FISCAL DA VENDA %1 NÃO GRAVADO: %2").arg(sale, QString::fromUtf8(e.what())));
        return false;
    }
    return true;
}

// Asks about stock control again because it can be called without RecordStock. An error ends up in
// the file and not with the caller.
void TDadosF::ReplayStock()
{
    if (CompanyText(QStringLiteral("NAOCONTROLAESTOQUE")) == QStringLiteral("S")) return;
    try {
        DadosEstoque::Replay(*Dados);
    } catch (const std::exception& e) {
        WriteQueueErrorFile(QStringLiteral("ESTOQUE: %1").arg(QString::fromUtf8(e.what())));
    }
}

void TDadosF::qryECFBeforeOpen() { qryECF->ParamByName(QStringLiteral("pCaixa")).SetAsInteger(RegisterNumber()); }

// Runs even when the register has no row: the ready state is still announced, the printer text
// becomes empty and the series from CONFIG.INI stays.
void TDadosF::qryECFAfterOpen()
{
    // Calling an empty std::function would throw, so the callback is optional.
    if (ShowState) ShowState(0, QStringLiteral("PRONTO PARA TRANSMITIR"));
    ImprimirNoCaixa = StationText(QStringLiteral("ECF_IMP_NRCAIXA"));
    if (!qryECF->IsEmpty()) {
        // Only a series above 0 replaces the one from CONFIG.INI: with 1 in the file, a row with 5
        // gives 5 and a row with 0 leaves 1.
        const int serie = qryECF->FieldByName(QStringLiteral("ECF_SERIE"))->AsInteger();
        if (serie > 0) Serie = serie;
    }
}

void TDadosF::qryEmpresaAfterOpen()
{
    qryEmpresa->First();
    // The test for an empty table comes first because there is no row to read the flag from; no
    // company means no separation.
    SepararPorCNPJ = qryEmpresa->IsEmpty()
                         ? false
                         : qryEmpresa->FieldByName(QStringLiteral("EMPRESA_SEPARARCNPJ"))->AsInteger() == 1;
    // With separation by CNPJ the save path is empty and the other two share the xml folder.
    // Otherwise voided numbers get a subfolder of their own. The paths that are set end in a
    // backslash.
    if (SepararPorCNPJ) {
        PathSalvar.clear();
        PathInu = QStringLiteral("c:\\rivurudi\\mirav\\xml\\");
        PathNFe = QStringLiteral("c:\\rivurudi\\mirav\\xml\\");
    } else {
        PathSalvar = QStringLiteral("C:\\RIVURUDI\\mirav\\nfe\\");
        PathInu = QStringLiteral("c:\\rivurudi\\mirav\\nfe\\inutilizacao\\");
        PathNFe = QStringLiteral("C:\\RIVURUDI\\mirav\\nfe\\");
    }
}

void TDadosF::qryCadNFEBeforeOpen()
{
    // A coupon waiting to be sent takes precedence over NotaFiscal and fixes the model to "NFC-E".
    // The other branch sets only the sale number and leaves pModelo as it stands.
    if (TransmitirCupom > 0) {
        qryCadNFE->ParamByName(QStringLiteral("pNotaFiscal")).SetAsInteger(TransmitirCupom);
        qryCadNFE->ParamByName(QStringLiteral("pModelo")).SetAsString(QStringLiteral("NFC-E"));
    } else {
        qryCadNFE->ParamByName(QStringLiteral("pNotaFiscal")).SetAsInteger(NotaFiscal);
    }
}

// Gives the new row its key before it is posted. A Firebird generator works outside transactions,
// so two stations inserting at once get different numbers, and a cancelled insert leaves a gap.
// RDB$DATABASE serves as a table with exactly one row.
void TDadosF::qryCadNFEAfterInsert()
{
    qryCadNFE->FieldByName(QStringLiteral("NFE_CODIGO"))
        ->SetAsInteger(Dados
                           ->QueryValue(QStringLiteral("SELECT FIRST 1 CAST(gen_id(GEN_NFE_ID,1) AS INTEGER) AS NOVOID "
                                                       "FROM RDB$DATABASE"))
                           .toInt());
}

} // namespace fila
