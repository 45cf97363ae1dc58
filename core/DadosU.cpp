#include "core/DadosU.h"

#include "core/CompanyChooser.h"
#include "core/DadosEstoque.h"
#include "core/Funcoes/FuncoesEmail.h"
#include "core/Funcoes/FuncoesEtiqueta.h"
#include "core/Funcoes/FuncoesPromocao.h"
#include "core/Funcoes/FuncoesU.h"
#include "core/Funcoes/IniFiscal.h"
#include "core/LoginRules.h"
#include "core/SplashU.h"
#include "core/controls/ControlsLink.h"
#include "core/controls/QRPrev.h"
#include "db/Security.h"
#include "platform/data/DBTables.h"
#include "platform/data/MySql.h"
#include "platform/devices/RvdETQ.h"
#include "platform/devices/Scale.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/IniFiles.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rvd/RERuZuze.h"
#include "platform/rvd/RvdSecret.h"
#include "platform/win/Paths.h"
#include "platform/win/Registry.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

using namespace rtl;

TdadosF* dadosF = nullptr;

namespace {

// The module the shared controls read now.
const TdadosF* g_linkedModule = nullptr;

// A file of the folder whatever its case, as on Windows; the name as given when absent.
QString FileInFolder(const QString& folder, const QString& name)
{
    QDir dir(folder);
    const QString exact = dir.filePath(name);
    if (QFileInfo::exists(exact)) return exact;
    const QStringList entries = dir.entryList(QDir::Files | QDir::Hidden);
    for (const QString& e : entries)
        if (e.compare(name, Qt::CaseInsensitive) == 0) return dir.filePath(e);
    return exact;
}

QStringList GeneratorSql(const QString& generator)
{
    return {QStringLiteral("SELECT FIRST 1"), QStringLiteral("cast(GEN_ID(%1,1) as integer) AS NOVOID").arg(generator),
            QStringLiteral("FROM RDB$DATABASE")};
}

void SetSql(TQuery* q, const QStringList& lines)
{
    q->SQL.Clear();
    for (const QString& l : lines) q->SQL.Add(l);
}

} // namespace

// Components the module owns; the public pointers point into it.
// Declared so that they go in reverse: sources, then datasets, then the connection.
struct TdadosF::Owned {
    std::unique_ptr<TDatabase> database;
    std::vector<std::unique_ptr<TDataSet>> dataSets;
    std::vector<std::unique_ptr<TDataSource>> sources;
    std::unique_ptr<rvd::TRERuZuze> mail;
    std::unique_ptr<devices::TRvdETQ> etq;
    std::unique_ptr<devices::TScale> scale;
    std::unique_ptr<TZConnection> remote;
    std::unique_ptr<TZQuery> remoteQuery;
};

TdadosF::TdadosF(const QString& workingFolder) : owned_(std::make_unique<Owned>())
{
    workingFolder_ = QDir(workingFolder.isEmpty() ? QDir::currentPath() : workingFolder).absolutePath();
    if (!workingFolder_.endsWith(QLatin1Char('/'))) workingFolder_ += QLatin1Char('/');
    CreateComponents();
    WireEvents();
    Dados->Open();
    // A station whose secret-store key is not the shared database's stops here, with a clear message.
    dbsecurity::CheckSecretKey(*Dados);
    DataModuleCreate();
    // Last: a module whose creation failed leaves nothing that points at it.
    LinkControls();
}

TdadosF::~TdadosF()
{
    // Screens still open answer their last data events while the connection closes below; from
    // here on they must find no data module rather than this one half torn down.
    if (dadosF == this) dadosF = nullptr;
    // Datasets close before the connection goes.
    for (auto& ds : owned_->dataSets) {
        try {
            ds->Close();
        } catch (...) {
            // The connection closes below anyway; a dataset that fails to close goes with it.
        }
    }
    owned_->sources.clear();
    owned_->dataSets.clear();
    owned_->database.reset();
    if (g_linkedModule == this) {
        ControlsLink() = TControlsLink();
        g_linkedModule = nullptr;
    }
    FuncoesU::SetLabelEnvironment(nullptr);
    FuncoesU::SetPosterEnvironment(nullptr);
}

void TdadosF::LinkControls()
{
    TControlsLink& link = ControlsLink();
    link.SetKeepEnterKey = [this](bool on) { KeepEnterKey = on; };
    link.PreviewWholePage = [this] { return PreviewWholePage; };
    link.ReportEmailTo = [this] { return ReportEmailTo; };
    link.ReportEmailSubject = [this] { return ReportEmailSubject; };
    link.ClearReportEmail = [this] {
        ReportEmailTo.clear();
        ReportEmailSubject.clear();
    };
    // One mail account per installation: the section "Email" of "nfe.ini", whatever the company.
    link.MailMessageText = [this] {
        return FuncoesU::ReadIniFiscal(FuncoesU::IniFiscalPath(workingFolder_, 0))
            .EmailMensagem.join(QStringLiteral("\r\n"));
    };
    link.SendReportMail = [this](const TReportMail& m, TReportMailDone done) {
        const FuncoesU::TIniFiscal settings = FuncoesU::ReadIniFiscal(FuncoesU::IniFiscalPath(workingFolder_, 0));
        FuncoesU::TMailMessage message;
        message.To = m.To;
        message.Subject = m.Subject;
        message.Body = m.Body.split(QStringLiteral("\r\n"));
        message.Attachment = m.AttachmentPath;
        // The preview watches its own lifetime; the answer only needs the program to be running.
        FuncoesU::SendMailInBackground(*RERuZuze1, settings, QStringLiteral("Mirav"), message,
                                       QCoreApplication::instance(), std::move(done));
    };
    InstallStandardPreview();
    InstallStandardPrintSetup();
    g_linkedModule = this;
}

void TdadosF::CreateComponents()
{
    owned_->database = std::make_unique<TDatabase>();
    Dados = owned_->database.get();
    Dados->DatabaseName = QStringLiteral("BancoDefault");
    Dados->LoginPrompt = false;

    auto query = [this](const QString& name, const QStringList& sql = {}) {
        auto q = std::make_unique<TQuery>(Dados);
        q->Name = name;
        SetSql(q.get(), sql);
        TQuery* raw = q.get();
        owned_->dataSets.push_back(std::move(q));
        return raw;
    };
    auto table = [this](const QString& name, const QString& tableName) {
        auto t = std::make_unique<TTable>(Dados);
        t->Name = name;
        t->TableName = tableName;
        TTable* raw = t.get();
        owned_->dataSets.push_back(std::move(t));
        return raw;
    };
    auto source = [this](TDataSet* ds) {
        owned_->sources.push_back(std::make_unique<TDataSource>(ds));
        return owned_->sources.back().get();
    };

    qryEmpresa = query(QStringLiteral("qryEmpresa"), {QStringLiteral("SELECT * FROM EMPRESA")});
    qryEmpresa->RequestLive = true;
    dsEmpresa = source(qryEmpresa);
    tbContas = table(QStringLiteral("tbContas"), QStringLiteral("CONTAS_EMPRESAS"));
    tbContas->IndexFieldNames = QStringLiteral("COD_EMPRESA");
    tbContas->MasterFields = QStringLiteral("COD_EMPRESA");
    tbContas->SetMasterSource(dsEmpresa);

    qryECF = query(QStringLiteral("qryECF"), {QStringLiteral("SELECT * FROM CAD_ECF"),
                                              QStringLiteral("WHERE CAD_ECF.ECF_NRCAIXA=CAST(:pCaixa AS INTEGER)")});
    qryUsuarios =
        query(QStringLiteral("qryUsuarios"),
              {QStringLiteral("select * from USUARIOS"),
               QStringLiteral("LEFT JOIN FUNCIONARIO ON (USUARIOS.COD_FUNCIONARIO=FUNCIONARIO.COD_FUNCIONARIO)"),
               QStringLiteral("where LOGIN=:pLogin")});
    qrySenhaMaster = query(QStringLiteral("qrySenhaMaster"), LoginRules::ActiveSupervisorsSql());
    qryCaixaAberto = query(QStringLiteral("qryCaixaAberto"), DadosRules::CaixaAbertoSql(false));
    qryFechamento = query(QStringLiteral("qryFechamento"),
                          {QStringLiteral("select cad_ecf.ecf_codigo_fechamento from cad_ecf"),
                           QStringLiteral("where cad_ecf.ecf_codigo_fechamento>0"), QStringLiteral("group by 1")});
    qryDepartamentos = query(QStringLiteral("qryDepartamentos"), {QStringLiteral("select * from departamentos"),
                                                                  QStringLiteral("order by cod_departamento")});
    qryMunicipios = query(QStringLiteral("qryMunicipios"),
                          {QStringLiteral("SELECT municipios.*,estados.uf FROM MUNICIPIOS"),
                           QStringLiteral("left join estados on (municipios.cod_estado=estados.cod_estado)")});
    qryConsultaEstado = query(QStringLiteral("qryConsultaEstado"),
                              {QStringLiteral("select estados.* from municipios"),
                               QStringLiteral("join estados on (municipios.cod_estado=estados.cod_estado)"),
                               QStringLiteral("where municipios.cod_ibge=:pCodIbge")});
    qryPegaUF = query(QStringLiteral("qryPegaUF"),
                      {QStringLiteral("select estados.uf from municipios"),
                       QStringLiteral("join estados on (municipios.cod_estado=estados.cod_estado)"),
                       QStringLiteral("where municipios.cod_ibge=:pIBGE")});
    tbconfiguracoes = table(QStringLiteral("tbconfiguracoes"), QStringLiteral("CONFIGURACOES"));
    tbComandos = table(QStringLiteral("tbComandos"), QStringLiteral("CAD_COMANDOS"));
    tbComandos->IndexFieldNames = QStringLiteral("COMANDOS_CODIGO");
    tbFila = table(QStringLiteral("tbFila"), QStringLiteral("CAD_FILA"));
    qrySeqFila = query(QStringLiteral("qrySeqFila"), GeneratorSql(QStringLiteral("GEN_FILA_ID")));
    qryNFCECaixa = query(QStringLiteral("qryNFCECaixa"), {QStringLiteral("select * from cad_fila"),
                                                          QStringLiteral("where cad_fila.ecf_nrcaixa=:pCaixa")});
    qryNFCE = query(QStringLiteral("qryNFCE"), {QStringLiteral("select * from cad_fila"),
                                                QStringLiteral("where cad_fila.fila_notafiscal =:pNotafiscal")});
    qryNFCEAntiga =
        query(QStringLiteral("qryNFCEAntiga"), {QStringLiteral("select * from cad_filanfce"),
                                                QStringLiteral("where cad_filanfce.filanfce_nrcaixa =:pCaixa")});
    qryCadNFE = query(QStringLiteral("qryCadNFE"), {QStringLiteral("SELECT * FROM CAD_NFE"),
                                                    QStringLiteral("WHERE CAD_NFE.VENDA_NOTAFISCAL=:pNotaFiscal"),
                                                    QStringLiteral("and CAD_NFE.NFE_MODELO=:pModelo")});
    qryCadNFE->RequestLive = true;
    qryNF_Emissor =
        query(QStringLiteral("qryNF_Emissor"),
              {QStringLiteral("select max(nf_emissor) from cad_nfe"),
               QStringLiteral("join venda on (venda.nota_fiscal=cad_nfe.venda_notafiscal)"),
               QStringLiteral("where cad_nfe.nfe_modelo=:pModelo"), QStringLiteral("and venda.modelo=:pModelo2"),
               QStringLiteral("and (((cad_nfe.nfe_transmitida='SIM') and (cad_nfe.nfe_modelo='NFC-E')) or "
                              "((cad_nfe.nfe_modelo='NF-E')) )")});
    qryJatem = query(QStringLiteral("qryJatem"), {QStringLiteral("select count(1) from cad_nfe")});
    qryVenda =
        query(QStringLiteral("qryVenda"),
              {QStringLiteral("select venda.nota_fiscal,venda.CHAVE,venda.NOTA_CHAVE_NFE,venda.NF_EMISSOR,"
                              "venda.NFE_TRANSMITIDA,venda.MODELO,venda.STATUS_NOTA,venda.DT_TRANSMISSAO,"
                              "venda.DTHR_TRANSMISSAO,venda.MODELO2,venda.CHAVE2,venda.NF_EMISSOR2,venda.NOTA_SERIE,"
                              "venda.NOTA_SERIE2,venda.NF,venda.NFE_CONTINGENCIA,venda.NFCE_CONTINGENCIA from venda"),
               QStringLiteral("where venda.nota_fiscal=:pNotaFiscal")});
    qryVenda->RequestLive = true;
    qryItensOS =
        query(QStringLiteral("qryItensOS"), {QStringLiteral("SELECT * FROM CAD_CONTROLEOSITEM"),
                                             QStringLiteral("WHERE CAD_CONTROLEOSITEM.CONTROLEOS_CODIGO=:pPai"),
                                             QStringLiteral("AND CAD_CONTROLEOSITEM.CONTROLEOSITEM_OS=:pFilho")});
    qryItensOS->RequestLive = true; // a use of a form number is written on its row
    qryCreditoCliente = query(
        QStringLiteral("qryCreditoCliente"),
        {QStringLiteral("select clientes.cli_credito,clientes.cli_credito_pagar,cli_creditoposterior from clientes"),
         QStringLiteral("where clientes.cod_cliente=:pCliente")});
    qryCliente = query(QStringLiteral("qryCliente"),
                       {QStringLiteral("select clientes.cli_foto,clientes.precoproduto,clientes.cli_bloqueado,"
                                       "clientes.observacao from clientes")});
    dsCliente = source(qryCliente);
    qryMaxReceber =
        query(QStringLiteral("qryMaxReceber"), {QStringLiteral("select max(receber.rec_codigo) from receber")});
    qryAutoCaixaBanco = query(QStringLiteral("qryAutoCaixaBanco"), GeneratorSql(QStringLiteral("GEN_CAIXA_BANCO_ID")));
    qryAutoCaixa = query(QStringLiteral("qryAutoCaixa"), GeneratorSql(QStringLiteral("GEN_CAIXA_ID")));
    qryAutoReceber = query(QStringLiteral("qryAutoReceber"), GeneratorSql(QStringLiteral("GEN_RECEBER_ID")));
    qryAutoProdutos = query(QStringLiteral("qryAutoProdutos"), GeneratorSql(QStringLiteral("GEN_PRODUTOS_ID")));
    qryAutoClientes = query(QStringLiteral("qryAutoClientes"), GeneratorSql(QStringLiteral("GEN_CLIENTES_ID")));
    qryAutoPromocao = query(QStringLiteral("qryAutoPromocao"), GeneratorSql(QStringLiteral("GEN_PROMOCAO_ID")));
    qryAutoUsuarios = query(QStringLiteral("qryAutoUsuarios"), GeneratorSql(QStringLiteral("GEN_USUARIOS_ID")));
    qryAutoDepPromocao =
        query(QStringLiteral("qryAutoDepPromocao"), GeneratorSql(QStringLiteral("GEN_DEPPROMOCAO_ID")));
    qryAutoGrupo = query(QStringLiteral("qryAutoGrupo"), GeneratorSql(QStringLiteral("GEN_GRUPO_ID")));
    qryUpdate = query(QStringLiteral("qryUpdate"));
    dsUpdate = source(qryUpdate);
    qryUpdate2 = query(QStringLiteral("qryUpdate2"));
    qryUpdate3 = query(QStringLiteral("qryUpdate3"));
    qryUpdate4 = query(QStringLiteral("qryUpdate4"));
    qryUpdate5 = query(QStringLiteral("qryUpdate5"));
    qryUpdate6 = query(QStringLiteral("qryUpdate6"));
    qryPrincipal = query(QStringLiteral("qryPrincipal"));
    qryEstoque = query(QStringLiteral("qryEstoque"));
    tbUpdate = table(QStringLiteral("tbUpdate"), QStringLiteral("CAD_UPDATE"));
    tbUpdate->IndexFieldNames = QStringLiteral("UPDATE_CODIGO");
    tbUpdate->SetFilter(QStringLiteral("UPDATE_STATUS IS NULL"));
    tbUpdate->SetFiltered(true);

    owned_->mail = std::make_unique<rvd::TRERuZuze>();
    RERuZuze1 = owned_->mail.get();
    owned_->remote = std::make_unique<TZConnection>();
    ZConnection1 = owned_->remote.get();
    owned_->remoteQuery = std::make_unique<TZQuery>(ZConnection1);
    ZQuery2 = owned_->remoteQuery.get();
    owned_->etq = std::make_unique<devices::TRvdETQ>();
    RvdETQ = owned_->etq.get();
    owned_->scale = std::make_unique<devices::TScale>();
    RvdBAL1 = owned_->scale.get();
    RvdBAL1->OnLePeso = [this](double weight, const QString& answer) { RvdBAL1LePeso(weight, answer); };
    FuncoesU::SetLabelEnvironment([this] {
        FuncoesU::TLabelEnvironment env;
        env.Printer = RvdETQ;
        env.ConfigFile = FuncoesU::StationConfigFile(workingFolder_);
        if (qryEmpresa->Active() && !qryEmpresa->IsEmpty())
            env.CompanyLabelName = qryEmpresa->FieldByName(QStringLiteral("NOME_ETIQUETA"))->AsString();
        return env;
    });
    FuncoesU::SetPosterEnvironment([this] {
        FuncoesU::TPosterEnvironment env;
        env.Database = Dados;
        env.SetPreviewWholePage = [this](bool on) { PreviewWholePage = on; };
        return env;
    });
    RERuZuze1->SSL = true;
    RERuZuze1->TLS = false;
    RERuZuze1->Attempts = 3;
    RERuZuze1->CharSet = rvd::TMailCharset::ISO_8859_1;
}

void TdadosF::WireEvents()
{
    Dados->BeforeConnect = [this](TDatabase* db) { DadosBeforeConnect(db); };
    Dados->AfterConnect = [this](TDatabase* db) { DadosAfterConnect(db); };
    qryUsuarios->AfterOpen = [this](TDataSet* ds) { qryUsuariosAfterOpen(ds); };
    qryECF->BeforeOpen = [this](TDataSet* ds) { qryECFBeforeOpen(ds); };
    qryECF->AfterOpen = [this](TDataSet* ds) { qryECFAfterOpen(ds); };
    qryEmpresa->AfterOpen = [this](TDataSet* ds) { qryEmpresaAfterOpen(ds); };
    qryEmpresa->AfterClose = [this](TDataSet* ds) { qryEmpresaAfterClose(ds); };
    qryCaixaAberto->BeforeOpen = [this](TDataSet* ds) { qryCaixaAbertoBeforeOpen(ds); };
    qryDepartamentos->AfterOpen = [this](TDataSet* ds) { qryDepartamentosAfterOpen(ds); };
    qryCadNFE->BeforeOpen = [this](TDataSet* ds) { qryCadNFEBeforeOpen(ds); };
    qryCadNFE->BeforePost = [this](TDataSet* ds) { qryCadNFEBeforePost(ds); };
    tbUpdate->AfterCancel = [this](TDataSet* ds) { qryCadNFEBeforeOpen(ds); };
    RERuZuze1->OnAfterMailProcess = [this] { RERuZuze1AfterMailProcess(); };
}

void TdadosF::RERuZuze1AfterMailProcess() { RERuZuze1->Clear(); }

QString TdadosF::ConfigPath() const
{
    const QString name = ConfigFileName.isEmpty() ? QStringLiteral("CONFIG.INI") : ConfigFileName;
    if (QDir::isAbsolutePath(name)) return name;
    return FileInFolder(workingFolder_, name);
}

QStringList TdadosF::ReadConfigLines() const { return rtl::LoadFromFile(ConfigPath(), TEncoding::Auto); }

void TdadosF::DadosBeforeConnect(TDatabase* sender)
{
    sender->Params.clear();
    bool anyOther = false;
    for (const QString& f : DadosRules::ChooserConfigFiles())
        if (QFileInfo::exists(FileInFolder(workingFolder_, f))) anyOther = true;
    if (anyOther) { ChooseCompanyFile(*this); }
    KeepEnterKey = false;
    const QStringList lines = ReadConfigLines();
    encryptConfigPassword_ = false;
    bool passwordSeen = false;
    for (const QString& line : lines) {
        if (passwordSeen || !DadosRules::IsPasswordLine(line)) {
            sender->Params.append(line);
            continue;
        }
        // The password may be kept encrypted with the installation's key; a clear one is
        // encrypted in the file once it has connected.
        passwordSeen = true;
        const QString value = line.mid(line.indexOf(QLatin1Char('=')) + 1).trimmed();
        if (rvd::IsEncryptedSecret(value)) {
            bool ok = false;
            const QString plain = rvd::DecryptSecret(value, &ok);
            if (!ok)
                throw Exception(QStringLiteral("A senha do banco de dados em %1 não pode ser lida com a chave desta "
                                               "instalação. Escreva a senha em claro na linha PASSWORD.")
                                    .arg(QFileInfo(ConfigPath()).fileName()));
            sender->Params.append(QStringLiteral("PASSWORD=") + plain);
        } else {
            sender->Params.append(line);
            encryptConfigPassword_ = !value.isEmpty();
        }
    }
    const DadosRules::TServerName server = DadosRules::ParseServerName(lines);
    if (ServerName.isEmpty()) {
        ServerName = server.ServerName;
        ServerHost = server.ServerHost;
    }
}

void TdadosF::DadosAfterConnect(TDatabase* sender)
{
    if (!encryptConfigPassword_) return;
    encryptConfigPassword_ = false;
    try {
        // Only a station whose key is the shared database's keeps the password with it; any
        // other stops right after connecting, and its file must stay readable once it has the key.
        dbsecurity::CheckSecretKey(*sender);
        const QString path = ConfigPath();
        const QByteArray before = ReadFileBytes(path);
        const QByteArray after = DadosRules::WithPasswordLine(before, rvd::EncryptSecret(sender->Password()));
        if (after != before) WriteFileBytes(path, after);
    } catch (const std::exception&) {
        // A read-only folder or no key file: the clear line keeps working, as before.
    }
}

void TdadosF::DataModuleCreate()
{
    SetDwordRegistryValue(
        QStringLiteral("Software\\Microsoft\\Internet Explorer\\Main\\FeatureControl\\FEATURE_BROWSER_EMULATION\\"),
        QStringLiteral("mirav.exe"), 11001);

    // Lock files of the old local table engine; a failure ends its block silently.
    auto deleteAll = [this](const QStringList& names) {
        for (const QString& n : names) {
            const QString path = win::IsWindowsPath(n) ? win::MapPath(n) : FileInFolder(workingFolder_, n);
            if (QFileInfo::exists(path) && !QFile::remove(path)) return;
        }
    };
    deleteAll({QStringLiteral("PARADOX.LCK"), QStringLiteral("C:\\PARADOX.LCK"), QStringLiteral("IDAPI32.DLL")});
    deleteAll({QStringLiteral("PDOXUSRS.LCK"), QStringLiteral("C:\\PDOXUSRS.LCK")});

    const QString programFolder = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString();
    if (!programFolder.isEmpty()) {
        ApagaArquivos(programFolder, false, QStringLiteral("MB"));
        ApagaArquivos(programFolder, false, QStringLiteral("DB"));
    }
    NfeLogLines.clear();
    ScratchList.clear();
    ScratchList2.clear();
}

bool TdadosF::TemAtributo(int attributes, int mask) { return (attributes & mask) == mask; }

void TdadosF::ApagaArquivos(const QString& folder, bool recurse, const QString& extension)
{
    QDir dir(folder);
    if (!dir.exists()) return;
    const QStringList files = dir.entryList({QStringLiteral("*.") + extension}, QDir::Files | QDir::Hidden);
    for (const QString& f : files) QFile::remove(dir.filePath(f));
    if (!recurse) return;
    const QStringList subs = dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks);
    for (const QString& s : subs) ApagaArquivos(dir.filePath(s), true, extension);
}

bool TdadosF::SetDwordRegistryValue(const QString& key, const QString& name, int value)
{
    try {
        win::TRegistry reg;
        reg.RootKey = win::HKEY_CURRENT_USER;
        if (!reg.OpenKey(key, false)) return false;
        const bool ok = reg.WriteInteger(name, value);
        reg.CloseKey();
        return ok;
    } catch (...) {
        return false;
    }
}

bool TdadosF::LocateSupervisorPassword(const QString& typed)
{
    qrySenhaMaster->Close();
    qrySenhaMaster->Open();
    for (qrySenhaMaster->First(); !qrySenhaMaster->Eof(); qrySenhaMaster->Next()) {
        if (LoginRules::PasswordMatches(typed, qrySenhaMaster->FieldByName(QStringLiteral("SENHA"))->AsString()))
            return true;
    }
    return false;
}

void TdadosF::OpenUsuarios(const QString& login)
{
    qryUsuarios->Close();
    qryUsuarios->ParamByName(QStringLiteral("pLogin")).SetAsString(login);
    qryUsuarios->Open();
}

void TdadosF::PositionEmpresa()
{
    if (!qryEmpresa->Active()) qryEmpresa->Open();
    if (!qryEmpresa->Locate(QStringLiteral("COD_EMPRESA"), CompanyCode)) qryEmpresa->First();
}

void TdadosF::ReopenECF()
{
    qryECF->Close();
    qryECF->Open();
}

void TdadosF::qryUsuariosAfterOpen(TDataSet* ds)
{
    IsSupervisor = ds->FieldByName(QStringLiteral("SUPERVISOR"))->AsString() == QLatin1String("S");
    SeesCost = ds->FieldByName(QStringLiteral("CUSTO_PRODUTO"))->AsString() == QLatin1String("S");
    MaxDiscount = ds->FieldByName(QStringLiteral("DESCONTO_MAXIMO"))->AsCurrency();
}

void TdadosF::qryECFBeforeOpen(TDataSet*)
{
    qryECF->ParamByName(QStringLiteral("pCaixa")).SetAsInteger(StrToInt(Trim(RegisterNumber)));
}

void TdadosF::qryECFAfterOpen(TDataSet* ds)
{
    PrinterRegisterNumber = ds->FieldByName(QStringLiteral("ECF_IMP_NRCAIXA"))->AsString();
    QString cnpj;
    if (!qryEmpresa->Active()) PositionEmpresa();
    if (!qryEmpresa->IsEmpty()) cnpj = qryEmpresa->FieldByName(QStringLiteral("CNPJ"))->AsString();
    FiscalSeries =
        DadosRules::FiscalSeriesFor(FiscalSeries, ds->FieldByName(QStringLiteral("ECF_SERIE"))->AsInteger(), cnpj);
}

void TdadosF::qryEmpresaAfterOpen(TDataSet*) { tbContas->Open(); }

void TdadosF::qryEmpresaAfterClose(TDataSet*) { tbContas->Close(); }

void TdadosF::qryCaixaAbertoBeforeOpen(TDataSet*)
{
    SetSql(qryCaixaAberto, DadosRules::CaixaAbertoSql(PerRegisterCash));
    qryCaixaAberto->ParamByName(QStringLiteral("pUsuario")).SetAsInteger(UserCode);
    qryCaixaAberto->ParamByName(QStringLiteral("pCaixa")).SetAsInteger(StrToInt(Trim(RegisterNumber)));
}

void TdadosF::qryDepartamentosAfterOpen(TDataSet* ds)
{
    ds->First();
    if (DepartmentCode == 0 && !ds->IsEmpty())
        DepartmentCode = ds->FieldByName(QStringLiteral("COD_DEPARTAMENTO"))->AsInteger();
}

void TdadosF::qryCadNFEBeforeOpen(TDataSet*)
{
    qryCadNFE->ParamByName(QStringLiteral("pNotaFiscal")).SetAsInteger(DocSaleNumber);
    if (NfceSaleNumber > 0) {
        qryCadNFE->ParamByName(QStringLiteral("pNotaFiscal")).SetAsInteger(NfceSaleNumber);
        qryCadNFE->ParamByName(QStringLiteral("pModelo")).SetAsString(QStringLiteral("NFC-E"));
    }
}

void TdadosF::qryCadNFEBeforePost(TDataSet* ds)
{
    ds->FieldByName(QStringLiteral("COD_EMPRESA"))
        ->SetAsInteger(qryEmpresa->FieldByName(QStringLiteral("COD_EMPRESA"))->AsInteger());
}

// ---- Stock -----------------------------------------------------------------------------------

void TdadosF::Estoque()
{
    PositionEmpresa();
    auto company = [this](const char* field) {
        return qryEmpresa->IsEmpty() ? QString() : qryEmpresa->FieldByName(QString::fromLatin1(field))->AsString();
    };
    if (company("NAOCONTROLAESTOQUE") == QLatin1String("S")) return;
    DadosEstoque::TStockRequest request;
    request.Mode = StockMode;
    request.Direction = StockDirection;
    request.LogText = StockLogText;
    request.Reverse = StockReverse;
    request.UserCode = UserCode;
    request.LastCost = company("ULTIMOCUSTO") == QLatin1String("S");
    request.QuotesMoveExits = DadosEstoque::QuotesMoveExits(company("EMPRESA_RAMOATIVIDADE"));
    // The inputs serve one call, also when it fails.
    StockMode.clear();
    StockDirection.clear();
    StockReverse = false;
    struct TSplash {
        TSplash()
        {
            if (SplashF) SplashF->ShowStatus(QStringLiteral("Atualizando estoque!"));
        }
        ~TSplash()
        {
            if (SplashF) SplashF->Hide();
        }
    } splash;
    request.Document = rtl::StrToInt(StockSaleNumber.trimmed());
    DadosEstoque::Record(*Dados, request);
    const DadosEstoque::TReplayResult result = DadosEstoque::Replay(*Dados);
    if (!result.Errors.isEmpty()) throw rtl::Exception(result.Errors.first());
}

void TdadosF::ConfigureRemote(const QString& section)
{
    rtl::TIniFile ini(FuncoesU::InstallationSettingsFileName());
    auto text = [&](const char* key) { return ini.ReadString(section, QString::fromLatin1(key), QString()).trimmed(); };
    ZConnection1->Disconnect();
    ZConnection1->HostName = text("Host");
    const int port = rtl::StrToIntDef(text("Port"), 3306);
    ZConnection1->Port = port > 0 ? port : 3306; // empty or 0: the default
    ZConnection1->Database = text("Database");
    ZConnection1->User = text("User");
    const QString ca = text("CA");
    ZConnection1->CaFile = ca.isEmpty() ? FuncoesU::CaBundle() : ca;
    ZConnection1->CharSet = TZConnection().CharSet; // a screen whose peer speaks another sets its own
    const QString stored = ini.ReadString(section, QStringLiteral("Pass"), QString());
    ZConnection1->Password = rvd::IsEncryptedSecret(stored) ? rvd::DecryptSecret(stored) : stored;
    if (!stored.isEmpty() && !rvd::IsEncryptedSecret(stored)) {
        try {
            ini.WriteString(section, QStringLiteral("Pass"), rvd::EncryptSecret(stored));
        } catch (const rtl::Exception&) {
            // A read-only settings file keeps its clear line; the connection still works.
        }
    }
}
