#include "programs/fila/DadosU.h"

#include "core/DadosEstoque.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/Classes.h"

#include <QDir>
#include <QFileInfo>

namespace fila {

namespace {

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

// The sale with its items for the NFC-e text, one row per item not cancelled.
QStringList NfeStatement()
{
    return {
        QStringLiteral(
            "select venda.nota_fiscal, venda.frete, venda.NOTA_OBS_NFE, venda.observacao, venda.nf, "
            "venda.dt_venda, venda.entrada_saida, venda.VENDA_ESTORNO, venda.FORMA_PAGAMENTO, "
            "venda.nr_parcelas, venda.NOTA_BC_ICMS, venda.NOTA_VL_ICMS, venda.NOTA_BC_ICMS_SUBST, "
            "venda.NOTA_VL_ICMS_SUBST, venda.NOTA_VL_FRETE, venda.NOTA_VL_SEGURO, venda.NOTA_VL_OUTRAS_DESP, "
            "venda.NOTA_VL_IPI, venda.TOTAL_LIQUIDO, venda.nota_identificacao, venda.nota_cpfcnpj, "
            "venda.chave, venda.modelo, venda.NOTA_CHAVE_NFE, venda.dt_1vencimento, venda.venda_inf_fisco, "
            "venda.volume_qtde, venda.volume_especie, venda.volume_marca, venda.volume_numeracao, "
            "venda.volume_pesoliquido, venda.volume_pesobruto, venda.VENDA_CHAVE_REFERENCIADA, "
            "venda.status_nota, venda.nota_gerar_sped,"),
        QStringLiteral("cfop.natureza_cfop, cfop.cfop_estoque_sn, grupo.cod_impostos, municipios.nome_municipio, "
                       "estados.cod_estado, estados.uf, paises.nome_pais,"),
        QStringLiteral("produtos.prod_tipoitem, produtos.ncminvalido, produtos.ex_tipi, produtos.ncm, "
                       "produtos.cod_barras, produtos.vl_promocao, produtos.qt_und, "
                       "case when produtos.unidade='KG' then produtos.qt_estoque_fiscal "
                       "else produtos.qt_estoque_fiscal/produtos.qt_und end as qt_estoque_fiscal,"),
        QStringLiteral(
            "vendaitem.cst, vendaitem.bc_icms, vendaitem.pc_icms, vendaitem.vl_icms, vendaitem.bc_icms_st, "
            "vendaitem.pc_ipi, vendaitem.vl_ipi, vendaitem.vl_icms_subst, vendaitem.cod_cfop, "
            "vendaitem.cod_vendaitem, vendaitem.cod_produto, vendaitem.qtde, vendaitem.servico, "
            "vendaitem.vl_vendido, vendaitem.vl_frete as freteitem, vendaitem.vl_frete, vendaitem.desconto, "
            "vendaitem.vl_unit, vendaitem.vl_bruto, vendaitem.vendaitem_qt_transmitida, "
            "vendaitem.vl_outras_desp, vendaitem.vl_seguro, vendaitem.tipovendaitem, "
            "case when vendaitem.unidade is null then produtos.unidade else vendaitem.unidade end as unidade,"),
        QStringLiteral(
            "clientes.produtor_sn, clientes.nome_razao, clientes.fantasia, clientes.rg_ie, clientes.cod_pais, "
            "clientes.cod_cliente, clientes.cpf_cnpj, clientes.tipo_cliente, clientes.nr_residencial, "
            "clientes.referencia_residencial, clientes.telefone_residencial, clientes.celular, "
            "clientes.cod_ibge, clientes.cep_residencial, clientes.cod_cnae, clientes.endereco_residencial, "
            "clientes.bairro_residencial, clientes.email, clientes.CLI_SUBSTITUTO,"),
        QStringLiteral("transportadoras.cod_cliente as COD_CLIENTE_1, transportadoras.nome_razao as NOME_RAZAO_1, "
                       "transportadoras.cpf_cnpj as CPF_CNPJ_1, transportadoras.rg_ie as RG_IE_1, "
                       "transportadoras.endereco_residencial as ENDERECO_RESIDENCIAL_1, "
                       "transportadoras.nr_residencial as NR_RESIDENCIAL_1, "
                       "transportadoras.bairro_residencial as BAIRRO_RESIDENCIAL_1, "
                       "municipios_t.nome_municipio as NOME_MUNICIPIO_1, estados_t.uf as UF_1"),
        QStringLiteral("from venda"),
        QStringLiteral("left join clientes on clientes.cod_cliente = venda.cod_cliente"),
        QStringLiteral("left join clientes transportadoras on transportadoras.cod_cliente = venda.cod_transportadora"),
        QStringLiteral("left join vendaitem on vendaitem.nota_fiscal = venda.nota_fiscal"),
        QStringLiteral("left join produtos on produtos.cod_produto = vendaitem.cod_produto"),
        QStringLiteral("left join grupo on grupo.codigo_grupo = produtos.codigo_grupo"),
        QStringLiteral("left join cfop on cfop.cod_cfop = vendaitem.cod_cfop"),
        QStringLiteral("left join municipios on municipios.cod_ibge = clientes.cod_ibge"),
        QStringLiteral("left join estados on estados.cod_estado = municipios.cod_estado"),
        QStringLiteral("left join municipios municipios_t on municipios_t.cod_ibge = transportadoras.cod_ibge"),
        QStringLiteral("left join estados estados_t on estados_t.cod_estado = municipios_t.cod_estado"),
        QStringLiteral("left join paises on paises.cod_pais = clientes.cod_pais"),
        QStringLiteral("where venda.nota_fiscal=:pNOTAFISCAL"),
        QStringLiteral("and vendaitem.qtdecancelada is null"),
    };
}

} // namespace

TDadosF::TDadosF(const QString& workingFolder) : workingFolder_(workingFolder), database_(std::make_unique<TDatabase>())
{
    Dados = database_.get();
    Dados->DatabaseName = QStringLiteral("dados");
    Dados->BeforeConnect = [this](TDatabase* db) { DadosBeforeConnect(db); };
    qryEmpresa = Query(Dados, {QStringLiteral("SELECT * FROM EMPRESA")});
    qryECF =
        Query(Dados, {QStringLiteral("SELECT * FROM CAD_ECF"), QStringLiteral("WHERE CAD_ECF.ECF_NRCAIXA=:pCaixa")});
    qryNFE = Query(Dados, NfeStatement());
    qryCadNFE = Query(Dados, {QStringLiteral("select cad_nfe.* from cad_nfe"),
                              QStringLiteral("where cad_nfe.venda_notafiscal=:pNotaFiscal"),
                              QStringLiteral("and cad_nfe.nfe_modelo=:pModelo")});
    qryCadNFE->RequestLive = true;
    qryVenda =
        Query(Dados, {QStringLiteral("select VENDA.NOTA_FISCAL, VENDA.CHAVE, VENDA.NOTA_CHAVE_NFE, VENDA.NF_EMISSOR, "
                                     "VENDA.NFE_TRANSMITIDA, VENDA.MODELO, VENDA.STATUS_NOTA, VENDA.DT_TRANSMISSAO, "
                                     "VENDA.DTHR_TRANSMISSAO, VENDA.NOTA_SERIE, VENDA.NOTA_SERIE2 from VENDA"),
                      QStringLiteral("where VENDA.NOTA_FISCAL=:pNotaFiscal")});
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

    qryECF->BeforeOpen = [this](TDataSet*) { qryECFBeforeOpen(); };
    qryECF->AfterOpen = [this](TDataSet*) { qryECFAfterOpen(); };
    qryEmpresa->AfterOpen = [this](TDataSet*) { qryEmpresaAfterOpen(); };
    qryNFE->BeforeOpen = [this](TDataSet*) { qryNFEBeforeOpen(); };
    qryCadNFE->BeforeOpen = [this](TDataSet*) { qryCadNFEBeforeOpen(); };
    qryCadNFE->AfterInsert = [this](TDataSet*) { qryCadNFEAfterInsert(); };
}

TDadosF::~TDadosF() = default;

QString TDadosF::ConfigPath() const { return QDir(workingFolder_).filePath(QStringLiteral("CONFIG.INI")); }

void TDadosF::Connect()
{
    if (!Dados->Connected()) Dados->Open();
}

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
    if (CaminhoBanco.isEmpty()) {
        CaminhoBanco = config.CaminhoBanco;
        NomeComputador = config.NomeComputador;
    }
}

int TDadosF::RegisterNumber() const { return NumerodoCaixa.toInt(); }

void TDadosF::OpenCompany()
{
    if (CodigoEmpresa < 1) CodigoEmpresa = 1;
    qryEmpresa->Close();
    qryEmpresa->Open();
    qryEmpresa->Locate(QStringLiteral("COD_EMPRESA"), CodigoEmpresa);
}

void TDadosF::OpenStation()
{
    qryECF->Close();
    qryECF->Open();
}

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

void TDadosF::Estoque()
{
    if (RecordStock()) ReplayStock();
}

bool TDadosF::RecordStock()
{
    const QString sale = VendaEstoque;
    const QString mode = EstoqueFISCAL;
    EstoqueFISCAL.clear();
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

void TDadosF::qryECFAfterOpen()
{
    if (ShowState) ShowState(0, QStringLiteral("PRONTO PARA TRANSMITIR"));
    ImprimirNoCaixa = StationText(QStringLiteral("ECF_IMP_NRCAIXA"));
    if (!qryECF->IsEmpty()) {
        const int serie = qryECF->FieldByName(QStringLiteral("ECF_SERIE"))->AsInteger();
        if (serie > 0) Serie = serie;
    }
}

void TDadosF::qryEmpresaAfterOpen()
{
    qryEmpresa->First();
    SepararPorCNPJ = qryEmpresa->IsEmpty()
                         ? false
                         : qryEmpresa->FieldByName(QStringLiteral("EMPRESA_SEPARARCNPJ"))->AsInteger() == 1;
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

void TDadosF::qryNFEBeforeOpen()
{
    qryNFE->ParamByName(QStringLiteral("pNOTAFISCAL")).SetAsInteger(TransmitirCupom > 0 ? TransmitirCupom : NotaFiscal);
}

void TDadosF::qryCadNFEBeforeOpen()
{
    if (TransmitirCupom > 0) {
        qryCadNFE->ParamByName(QStringLiteral("pNotaFiscal")).SetAsInteger(TransmitirCupom);
        qryCadNFE->ParamByName(QStringLiteral("pModelo")).SetAsString(QStringLiteral("NFC-E"));
    } else {
        qryCadNFE->ParamByName(QStringLiteral("pNotaFiscal")).SetAsInteger(NotaFiscal);
    }
}

void TDadosF::qryCadNFEAfterInsert()
{
    qryCadNFE->FieldByName(QStringLiteral("NFE_CODIGO"))
        ->SetAsInteger(Dados
                           ->QueryValue(QStringLiteral("SELECT FIRST 1 CAST(gen_id(GEN_NFE_ID,1) AS INTEGER) AS NOVOID "
                                                       "FROM RDB$DATABASE"))
                           .toInt());
}

} // namespace fila
