#include "programs/fila/FilaNfce.h"

#include "core/Funcoes/FuncoesU.h"
#include "fiscal/core/util/RvdDFeUtil.h"
#include "fiscal/nfe/component/RvdNFe.h"
#include "fiscal/nfe/component/RvdNFeNotasFiscais.h"
#include "fiscal/nfe/model/dfeNFe.h"
#include "fiscal/nfe/reader/dfeNFeRTXT.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/SysUtils.h"
#include "platform/win/Paths.h"
#include "programs/fila/DadosU.h"
#include "programs/fila/FilaRules.h"
#include "programs/fila/NfceText.h"
#include "programs/fila/dmNFEU.h"

namespace fila {

namespace {

QVariant Null()
{
    return QVariant(QMetaType(QMetaType::QString));
}

struct TRow {
    TDataSet* q;
    QString S(const char* name) const { return q->FieldByName(QLatin1String(name))->AsString(); }
    double F(const char* name) const { return q->FieldByName(QLatin1String(name))->AsFloat(); }
    bool IsNull(const char* name) const { return q->FieldByName(QLatin1String(name))->IsNull(); }
};

// The tax table of a product group (empty when the group has none).
struct TTaxTable {
    bool Exists = false;
    QString Origem, Csosn, Cst, CstIpi, ModBC, ModBCST;
    double AliqDentro = 0, AliqFora = 0;
};

TTaxTable TaxTable(TDatabase* db, const QString& code)
{
    TTaxTable t;
    if (code.trimmed().isEmpty()) return t;
    TQuery q(db);
    q.SQL.SetText(QStringLiteral("select ORIGEM, CSOSN, CST, CST_IPI, ALIQ_DENTRO, ALIQ_FORA, IMPOSTOS_MODBC, "
                                 "IMPOSTOS_MODBCST from IMPOSTOS where COD_IMPOSTOS = :pCodigo"));
    q.ParamByName(QStringLiteral("pCodigo")).SetAsInteger(code.toInt());
    q.Open();
    if (q.IsEmpty()) return t;
    const TRow r{&q};
    t.Exists = true;
    t.Origem = r.S("ORIGEM");
    t.Csosn = r.S("CSOSN");
    t.Cst = r.S("CST");
    t.CstIpi = r.S("CST_IPI");
    t.ModBC = r.S("IMPOSTOS_MODBC");
    t.ModBCST = r.S("IMPOSTOS_MODBCST");
    t.AliqDentro = r.F("ALIQ_DENTRO");
    t.AliqFora = r.F("ALIQ_FORA");
    return t;
}

void WriteColumns(TDatabase* db, int sale, int item, const TDeclared& c)
{
    db->ExecSQL(QStringLiteral("update VENDAITEM set QT_FISCAL = ?, VENDAITEM_QT_TRANSMITIDA = ?, "
                               "VENDAITEM_BRUTO_TRANSMITIDO = ?, VENDAITEM_DESC_TRANSMITIDO = ? "
                               "where NOTA_FISCAL = ? and COD_VENDAITEM = ?"),
                {c.Qt, c.Qt, c.Bruto, c.Desc, sale, item});
}

TDeclared StoredColumns(TDatabase* db, int sale, int item)
{
    TQuery q(db);
    q.SQL.SetText(QStringLiteral("select VENDAITEM_QT_TRANSMITIDA, VENDAITEM_BRUTO_TRANSMITIDO, "
                                 "VENDAITEM_DESC_TRANSMITIDO from VENDAITEM where NOTA_FISCAL = :pNota and "
                                 "COD_VENDAITEM = :pItem"));
    q.ParamByName(QStringLiteral("pNota")).SetAsInteger(sale);
    q.ParamByName(QStringLiteral("pItem")).SetAsInteger(item);
    q.Open();
    if (q.IsEmpty()) return {};
    const TRow r{&q};
    return {r.F("VENDAITEM_QT_TRANSMITIDA"), r.F("VENDAITEM_BRUTO_TRANSMITIDO"), r.F("VENDAITEM_DESC_TRANSMITIDO")};
}

void SetSaleKey(TDatabase* db, int sale, const QVariant& chave, const QVariant& modelo)
{
    db->ExecSQL(QStringLiteral("update VENDA set CHAVE = ?, MODELO = ? where NOTA_FISCAL = ?"), {chave, modelo, sale});
}

} // namespace

int LastAuthorisedNumber(TDadosF& dados, int company, int serie)
{
    // The numbers are text columns: compared as numbers, 120 comes after 99.
    const QVariant v = dados.Dados->QueryValue(
        QStringLiteral("select (select coalesce(max(id),0) as sequencia from ("
                       "select max(cast(venda.nf_emissor as integer)) as id from cad_nfe "
                       "left join venda on (cad_nfe.venda_notafiscal=venda.nota_fiscal) "
                       "where cad_nfe.nfe_modelo='NFC-E' and cad_nfe.nfe_transmitida='SIM' "
                       "and venda.nota_serie=cast(? as integer) and venda.modelo='65' and cad_nfe.cod_empresa=? "
                       "union all "
                       "select max(venda.nf_emissor2) as id from cad_nfe "
                       "left join venda on (cad_nfe.venda_notafiscal=venda.nota_fiscal) "
                       "where cad_nfe.nfe_modelo='NFC-E' and cad_nfe.nfe_transmitida='SIM' "
                       "and venda.nota_serie2=cast(? as integer) and venda.modelo2='65' and cad_nfe.cod_empresa=?"
                       ")) as sequencia from rdb$database"),
        {serie, company, serie, company});
    return v.toInt();
}

TNfceIssued IssueQueuedNfce(TDadosF& dados, TdmNFEF& nfe, int kind, int sale, int duplicidade, QString& message,
                            rtl::TDateTime now)
{
    Q_UNUSED(kind);
    TNfceIssued out;
    TDatabase* db = dados.Dados;
    // Never production by default: without the environment chosen nothing is issued.
    if (!nfe.Ini.AmbienteSet) {
        message = kNoAmbienteMessage;
        WriteQueueErrorFile(message, now);
        return out;
    }
    const int company = dados.CodigoEmpresa < 1 ? 1 : dados.CodigoEmpresa;
    auto companyText = [&](const char* column) { return dados.CompanyText(QLatin1String(column)); };

    // 1, 2: the sale's rows and the number.
    dados.qryNFE->Close();
    dados.qryNFE->Open();
    out.Number = NfceNumber(LastAuthorisedNumber(dados, company, dados.Serie), duplicidade);
    dados.qryNFE->First();
    const TRow row{dados.qryNFE.get()};

    // 5: the access key, stored on the sale.
    const QString ibge = companyText("EMPRESA_CONT_COD_IBGE");
    dados.qryPegaUF->Close();
    dados.qryPegaUF->ParamByName(QStringLiteral("pIBGE")).SetAsString(ibge);
    dados.qryPegaUF->Open();
    const int cUF = dados.qryPegaUF->IsEmpty() ? 0 : dados.qryPegaUF->Fields(0)->AsString().toInt();
    dados.qryPegaUF->Close();
    const int tpAmb = TpAmb(nfe.Ini.Ambiente);
    const int nf = dados.qryNFE->IsEmpty() ? 0 : row.S("NF").toInt();
    out.Chave = dfe::BuildAccessKey(cUF, now, companyText("CNPJ"), dados.Serie, out.Number, 1, nf, 65);
    SetSaleKey(db, sale, out.Chave, 65);

    QStringList memo;
    if (!dados.qryNFE->IsEmpty()) {
        // 6: header, issuer, recipient.
        THeader h;
        h.Chave = out.Chave;
        h.cUF = cUF;
        h.natOp = NatOp(row.S("NATUREZA_CFOP"), row.S("VENDA_ESTORNO") == QStringLiteral("S"));
        const int parcelas = row.S("NR_PARCELAS").toInt();
        const int unpaid = parcelas == 0 ? 0
                                         : db->QueryValue(QStringLiteral("select count(1) from receber where "
                                                                         "receber.bo_recebida='N' and "
                                                                         "receber.nota_fiscal=?"),
                                                          {sale})
                                               .toInt();
        const bool sameDay = !row.IsNull("DT_1VENCIMENTO") && !row.IsNull("DT_VENDA") &&
                             int(row.q->FieldByName(QStringLiteral("DT_1VENCIMENTO"))->AsDateTime()) ==
                                 int(row.q->FieldByName(QStringLiteral("DT_VENDA"))->AsDateTime());
        h.indPag = IndPag(parcelas, row.S("FORMA_PAGAMENTO"), sameDay, unpaid);
        h.Serie = dados.Serie;
        h.nNF = out.Number;
        h.Emissao = now;
        h.CodIbge = ibge;
        h.tpAmb = tpAmb;
        h.ChaveReferenciada = row.S("VENDA_CHAVE_REFERENCIADA");
        memo << HeaderLines(h);

        TIssuer e;
        e.RazaoSocial = companyText("RAZAO_SOCIAL");
        e.Fantasia = companyText("FANTASIA");
        e.IE = companyText("IE");
        e.IM = companyText("IM");
        e.Cnae = companyText("CNAE_FISCAL_CODIGO");
        e.Crt = companyText("CRT");
        e.Cnpj = companyText("CNPJ");
        e.Endereco = companyText("ENDERECO");
        e.Nr = companyText("NR");
        e.Complemento = companyText("COMPLEMENTO");
        e.Bairro = companyText("BAIRRO");
        e.CodIbge = ibge;
        e.Cidade = companyText("CIDADE");
        e.Estado = companyText("ESTADO");
        e.Cep = companyText("CEP");
        e.Telefone = companyText("TELEFONE");
        memo << IssuerLines(e);

        TRecipient r;
        r.NomeRazao = row.S("NOME_RAZAO");
        r.Fantasia = row.S("FANTASIA");
        r.Email = row.S("EMAIL");
        r.CpfCnpj = row.S("CPF_CNPJ");
        r.TipoCliente = row.S("TIPO_CLIENTE");
        r.Endereco = row.S("ENDERECO_RESIDENCIAL");
        r.Nr = row.S("NR_RESIDENCIAL");
        r.Referencia = row.S("REFERENCIA_RESIDENCIAL");
        r.Bairro = row.S("BAIRRO_RESIDENCIAL");
        r.CodIbge = row.S("COD_IBGE");
        r.Municipio = row.S("NOME_MUNICIPIO");
        r.UF = row.S("UF");
        r.Cep = row.S("CEP_RESIDENCIAL");
        r.CodPais = row.S("COD_PAIS");
        r.NomePais = row.S("NOME_PAIS");
        r.Telefone = row.S("TELEFONE_RESIDENCIAL");
        r.Celular = row.S("CELULAR");
        memo << RecipientLines(r);
    }

    // 7: the items.
    const bool fiscalOnly = dados.StationText(QStringLiteral("ECF_SOFISCAL")) == QStringLiteral("S");
    const QString semNcm = companyText("SEMNCM");
    const QString estado = companyText("ESTADO");
    const rtl::Currency pCredSN = rtl::Currency(rtl::StrToFloatDef(companyText("ANEXOII_SECAOI_TANELAI"), 0));
    TTotals totals;
    TTaxTable lastTable;
    for (dados.qryNFE->First(); !dados.qryNFE->Eof(); dados.qryNFE->Next()) {
        lastTable = TaxTable(db, row.S("COD_IMPOSTOS"));
        if (!ItemCandidate(row.S("TIPOVENDAITEM"), row.S("PROD_TIPOITEM"), row.S("COD_PRODUTO"))) continue;
        const int itemKey = row.S("COD_VENDAITEM").toInt();
        if (NcmMissing(semNcm, row.S("NCM"))) {
            WriteColumns(db, sale, itemKey, {});
            continue;
        }
        TDeclareInput in;
        in.FiscalOnly = fiscalOnly;
        in.Saida = row.S("ENTRADA_SAIDA") == QStringLiteral("SAÍDA");
        in.SaleCpf = !row.S("NOTA_CPFCNPJ").trimmed().isEmpty();
        in.Qtde = row.F("QTDE");
        in.VlUnit = row.F("VL_UNIT");
        in.VlBruto = row.F("VL_BRUTO");
        in.Desconto = row.F("DESCONTO");
        in.EstoqueFiscal = row.F("QT_ESTOQUE_FISCAL");
        if (fiscalOnly && !in.Saida) in.Current = StoredColumns(db, sale, itemKey);
        const TDeclaration d = Declare(in);
        if (d.Outcome == TDeclare::LeftOut) continue;
        if (d.Write) WriteColumns(db, sale, itemKey, d.Columns);

        TItem item;
        item.nItem = totals.Items + 1;
        item.CodProduto = row.S("COD_PRODUTO");
        item.CodBarras = row.S("COD_BARRAS");
        item.Servico = row.S("SERVICO");
        item.Ncm = row.S("NCM");
        item.NcmInvalido = row.S("NCMINVALIDO").toInt() == 1;
        item.ExTipi = row.S("EX_TIPI");
        item.ExTipiSet = !item.ExTipi.trimmed().isEmpty();
        item.CodCfop = row.S("COD_CFOP");
        item.Unidade = row.S("UNIDADE");
        item.Values = LineValues(in.VlUnit, d.Columns.Qt, d.Columns.Desc);
        item.Frete = rtl::Currency(row.F("FRETEITEM"));
        item.Outras = rtl::Currency(row.F("VL_OUTRAS_DESP"));
        item.Origem = lastTable.Origem;
        item.Csosn = lastTable.Csosn;
        item.Cst = lastTable.Cst;
        item.CstIpi = lastTable.CstIpi;
        item.ModBC = lastTable.ModBC;
        item.ModBCST = lastTable.ModBCST;
        item.AliqDentro = lastTable.AliqDentro;
        item.AliqFora = lastTable.AliqFora;
        item.CustomerInState = row.S("UF") == estado;
        item.CliSubstituto = row.S("CLI_SUBSTITUTO") == QStringLiteral("S");
        item.PCredSN = pCredSN;
        memo << ItemLines(item);
        AddItem(totals, item);
    }

    // 8: totals and the observation for the authority.
    const QString csosn = lastTable.Csosn.trimmed();
    totals.IcmsTotals =
        lastTable.Exists && (csosn.isEmpty() || csosn.startsWith(QLatin1Char('1')) || csosn.startsWith(QLatin1Char('2')));
    if (!dados.qryNFE->IsEmpty()) {
        dados.qryNFE->First();
        totals.InfFisco = row.S("VENDA_INF_FISCO");
    }
    memo << TotalLines(totals);
    dados.Memo1 = memo;

    // 9: the text file, read into the component's one document.
    win::MapFolder(QStringLiteral("c:\\rivurudi\\mirav\\NFE\\"));
    out.TextFile = win::MapFileForWriting(TextFileName(companyText("EMPRESA_CAMINHONFE"), out.Number, now));
    rtl::SaveToFile(memo, out.TextFile);
    dfe::TNotasFiscais& list = nfe.RvdNFe1->NotasFiscais();
    list.Clear();
    nfe::TNFe& model = list.Add().NFe();
    nfe::TNFeRTXT reader(model);
    reader.CarregarArquivo(out.TextFile);
    out.Loaded = reader.LerTxt();
    model.infNFe.ID = FuncoesU::OnlyDigits(model.infNFe.ID);
    if (totals.Net > rtl::Currency()) {
        out.Document = true;
        dados.NFEVenda = sale;
        message = kNotTransmitted;
        return out;
    }

    // 11: no fiscal item: no document, the sale keeps no key.
    SetSaleKey(db, sale, Null(), QVariant(QMetaType(QMetaType::Int)));
    dados.NFEVenda = -1;
    dados.NotaFiscal = -1;
    dados.DataNFE.clear();
    message.clear();
    dados.qryNFE->Close();
    return out;
}

} // namespace fila
