/*
 * Fills a database through SQL statements and supplies the matching inputs for the builder.
 * WriteRegisters comes first, because the sales use its company row, municipalities, CFOP and tax
 * codes 1 and 2. Each sale writer then adds its own customers, products and lines under codes that
 * do not overlap, so the sales can share one database. Dates derive from kNow, and the number and
 * series in StoredKey must equal those in Answers. Many rows are plain inserts, so each writer is
 * meant to run once per database.
 */
#pragma once
// The fixture sales of the document builder written into a test database, so that the builder
// reads them back through its own statements: the Simples Nacional company in Cuiabá, the NF-e sale
// of three lines (normal, surcharge, CSOSN 101) to a company customer with IE, carrier, volumes and
// two open instalments, and the NFC-e sale to an anonymous consumer paid in cash.

#include "fiscal/core/util/RvdDFeUtil.h"
#include "fiscal/issuing/SaleFiscalBuilder.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/DateUtils.h"

#include <QDateTime>

namespace saledb {

// A fixed moment instead of the clock, so the due dates and the year and month inside the stored
// key are the same on each run.
inline const rtl::TDateTime kNow = rtl::EncodeDate(2026, 12, 18) + rtl::EncodeTime(10, 20, 30, 0);
constexpr int kNFeSale = 501, kNFCeSale = 502;

// The stored keys carry the dialog's numbers, so the builder keeps them (and their numeric code).
inline QString StoredKey(bool nfce)
{
    // State 51 is MT, the company's state; model 65 is the NFC-e and 55 the NF-e. Sales 501 and
    // 503 both store the NF-e form, so they carry the same key.
    return dfe::BuildAccessKey(51, kNow, "11222333000181", 1, nfce ? 9 : 123, 1, 24681357, nfce ? 65 : 55);
}

inline QDateTime At(rtl::TDateTime t) { return rtl::DateTimeToQDateTime(t); }

// The company row and the registers both sales use; cfopNature is the nature of CFOP 5.102.
inline void WriteRegisters(TDatabase& db, const QString& txtFolder, const QString& cfopNature)
{
    // Texts with accents are bound in the order of the question marks, while plain ones stand in
    // the SQL; the apostrophe in D'Ávila would have to be doubled there. On an existing row only
    // the named columns change, so the two settings that WriteRegistersSale turns on survive
    // another call.
    db.ExecSQL(
        "UPDATE OR INSERT INTO EMPRESA (COD_EMPRESA, RAZAO_SOCIAL, FANTASIA, IE, IM, CNAE_FISCAL_CODIGO, CRT, CNPJ, "
        "ENDERECO, NR, COMPLEMENTO, BAIRRO, CIDADE, ESTADO, CEP, TELEFONE, EMPRESA_CONT_COD_IBGE, "
        "ANEXOII_SECAOI_TANELAI, EMPRESA_ALIQ_CRED_ICMS, EMPRESA_OBSPADRAO, EMPRESA_OBSFIXA_NFE, EMPRESA_CAMINHONFE) "
        "VALUES (1, ?, ?, '13.123.456-7', '12.345', '4711-3/02', '1 - SIMPLES NACIONAL', '11222333000181', ?, '1.200', "
        "'Sala 2', 'Centro Sul', ?, 'MT', 78005000, '(65) 3322-1100', '5103403', '2,50', 2.5, ?, 'S', ?) "
        "MATCHING (COD_EMPRESA)",
        {QStringLiteral("Mercado Ávila Ltda"), QStringLiteral("Mercado D'Ávila & Cia"),
         QStringLiteral("Avenida Getúlio Vargas"), QStringLiteral("Cuiabá"),
         QStringLiteral(
             "Permite o aproveitamento do credito de ICMS no valor de R$0,00 correspondente a aliquota de 0%"),
         txtFolder});
    db.ExecSQL("UPDATE OR INSERT INTO MUNICIPIOS (COD_IBGE, COD_ESTADO, NOME_MUNICIPIO, COD_PAIS) VALUES ('5103403', "
               "'51', ?, 1058) MATCHING (COD_IBGE)",
               {QStringLiteral("Cuiabá")});
    db.ExecSQL("UPDATE OR INSERT INTO MUNICIPIOS (COD_IBGE, COD_ESTADO, NOME_MUNICIPIO, COD_PAIS) VALUES ('5108402', "
               "'51', ?, 1058) MATCHING (COD_IBGE)",
               {QStringLiteral("Várzea Grande")});
    // Every sale line written here has CFOP 5.102, so the caller's text applies to them all.
    db.ExecSQL("UPDATE OR INSERT INTO CFOP (COD_CFOP, NATUREZA_CFOP) VALUES ('5.102', ?) MATCHING (COD_CFOP)",
               {cfopNature});
    // A plain insert, so codes 1 and 2 must not be in the table yet. Products point to them by
    // COD_IMPOSTOS: 1 is CSOSN 102, without credit, and 2 is CSOSN 101, with credit.
    db.ExecSQL("INSERT INTO IMPOSTOS (COD_IMPOSTOS, DESCRICAO, ORIGEM, CSOSN, IMPOSTOS_MODBC, IMPOSTOS_MODBCST) VALUES "
               "(1, 'SIMPLES SEM CREDITO', '0 - Nacional', '102 - Simples Nacional', '3', '4')");
    db.ExecSQL("INSERT INTO IMPOSTOS (COD_IMPOSTOS, DESCRICAO, ORIGEM, CSOSN, IMPOSTOS_MODBC, IMPOSTOS_MODBCST) VALUES "
               "(2, 'SIMPLES COM CREDITO', '0 - Nacional', '101 - Simples Nacional', '3', '4')");
    // Tied to NCM 19053100, which WriteProduct gives its products; products 301 and 302 have other
    // NCMs and get no row here.
    db.ExecSQL(
        "INSERT INTO CAD_PISCOFINS (PISCOFINS_ID, COD_EMPRESA, NCM_CODIGO, PISCOFINS_CSTPIS, PISCOFINS_CSTCOFINS, "
        "PISCOFINS_ALIQUOTAPIS, PISCOFINS_ALIQUOTACOFINS) VALUES (1, 1, '19053100', 49, 49, 0, 0)");
}

// NCM, barcode and unit are the same for each product written here; tax is 1 or 2 from IMPOSTOS.
// Products that need a group, pack size or stock have their own inserts.
inline void WriteProduct(TDatabase& db, int code, const QString& name, int tax)
{
    db.ExecSQL("INSERT INTO PRODUTOS (COD_PRODUTO, NOME_PRODUTO, NCM, COD_BARRAS, UNIDADE, COD_IMPOSTOS) VALUES (?, ?, "
               "'19053100', '7891000315507', 'UN', ?)",
               {code, name, tax});
}

// The gross value is quantity times price and the sold value is gross minus desconto, so a
// negative desconto is a surcharge: 3 x 10 with -2 gives 30 gross and 32 sold. The unit is fixed
// as UN, so a line that needs a missing or blank one has its own insert.
inline void WriteLine(TDatabase& db, int sale, int line, int product, const QString& name, double qtde, double unit,
                      double desconto, const char* cst)
{
    db.ExecSQL("INSERT INTO VENDAITEM (NOTA_FISCAL, COD_VENDAITEM, COD_PRODUTO, SERVICO, UNIDADE, COD_CFOP, QTDE, "
               "VL_UNIT, VL_BRUTO, VL_VENDIDO, DESCONTO, CST) VALUES (?, ?, ?, ?, 'UN', '5.102', ?, ?, ?, ?, ?, ?)",
               {sale, line, product, name, qtde, unit, qtde * unit, qtde * unit - desconto, desconto,
                QString::fromLatin1(cst)});
}

inline void WriteNFeSale(TDatabase& db)
{
    db.ExecSQL("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, TIPO_CLIENTE, RG_IE, EMAIL, CPF_CNPJ, "
               "ENDERECO_RESIDENCIAL, NR_RESIDENCIAL, REFERENCIA_RESIDENCIAL, BAIRRO_RESIDENCIAL, COD_IBGE, "
               "UF_RESIDENCIAL, CEP_RESIDENCIAL, COD_PAIS, TELEFONE_RESIDENCIAL) VALUES (10, ?, ?, '13.987.654-3', "
               "'compras@bompreco.com.br', '11.444.777/0001-61', 'Rua das Flores', '100', 'Fundos', 'Porto', "
               "'5103403', 'MT', '78025-100', 1058, '(65) 3000-0000')",
               {QStringLiteral("Comércio Bom Preço Ltda"), QStringLiteral("JURÍDICA")});
    db.ExecSQL("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, TIPO_CLIENTE, CPF_CNPJ, ENDERECO_RESIDENCIAL, "
               "NR_RESIDENCIAL, BAIRRO_RESIDENCIAL, COD_IBGE, UF_RESIDENCIAL, CLI_TRANSP_SN) VALUES (20, ?, ?, "
               "'60.746.948/0001-12', 'Rua do Porto', '55', 'Distrito Industrial', '5108402', 'MT', 'S')",
               {QStringLiteral("Transportes Rápidos & Filhos"), QStringLiteral("JURÍDICA")});
    const rtl::TDateTime day = rtl::DateOf(kNow);
    // NF is 77 while the key holds document number 123, so a mix-up of the two shows. The first
    // due date, day + 30, must equal that of the first instalment below.
    db.ExecSQL(
        "INSERT INTO VENDA (NOTA_FISCAL, NF, COD_CLIENTE, BO_ORCAMENTO, NR_PARCELAS, FORMA_PAGAMENTO, DT_VENDA, "
        "DT_1VENCIMENTO, FRETE, VOLUME_QTDE, VOLUME_ESPECIE, VOLUME_MARCA, VOLUME_NUMERACAO, VOLUME_PESOLIQUIDO, "
        "VOLUME_PESOBRUTO, OBSERVACAO, COD_TRANSPORTADORA, VEIC_PLACA, VEIC_UF, CHAVE) VALUES (?, 77, 10, 'N', 2, "
        "'A PRAZO', ?, ?, '0 - Por conta do emitente', 3, 'CAIXA', 'MIRAV', '1-3', 10.5, 11.25, ?, 20, "
        "'QBA1C23', 'MT', ?)",
        {kNFeSale, At(day), At(day + 30), QStringLiteral("Entregar pela manhã\r\nFalar com João"), StoredKey(false)});
    WriteProduct(db, 101, "BISCOITO", 1);
    WriteProduct(db, 102, "CAFE", 1);
    WriteProduct(db, 103, "AZEITE", 2);
    // The line texts differ from the product names, so SERVICO can be told from NOME_PRODUTO. Each
    // CST agrees with the CSOSN of its product's tax code. The sold values, 20 + 32 + 50, make
    // 102.
    WriteLine(db, kNFeSale, 1, 101, QStringLiteral("Biscoito | Água e Sal"), 2, 10, 0, "102");
    WriteLine(db, kNFeSale, 2, 102, QStringLiteral("Café torrado 500 g"), 3, 10, -2, "102");
    WriteLine(db, kNFeSale, 3, 103, QStringLiteral("Azeite extra virgem"), 1, 50, 0, "101");
    // Two instalments of 51 cover the 102, due on 17 January and 16 February 2027.
    for (int i = 1; i <= 2; ++i)
        db.ExecSQL("INSERT INTO RECEBER (REC_CODIGO, NOTA_FISCAL, COD_CLIENTE, PARCELA, DT_VENCIMENTO, VL_PARCELA, "
                   "BO_RECEBIDA) VALUES (?, ?, 10, ?, ?, 51, 'N')",
                   {900 + i, kNFeSale, i, At(day + 30 * i)});
}

inline void WriteNFCeSale(TDatabase& db)
{
    db.ExecSQL("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, TIPO_CLIENTE) VALUES (11, 'CONSUMIDOR FINAL', ?)",
               {QStringLiteral("FÍSICA")});
    db.ExecSQL("INSERT INTO VENDA (NOTA_FISCAL, NF, COD_CLIENTE, BO_ORCAMENTO, NR_PARCELAS, DT_VENDA, FRETE, CHAVE) "
               "VALUES (?, 78, 11, 'N', 0, ?, '9', ?)",
               {kNFCeSale, At(rtl::DateOf(kNow)), StoredKey(true)});
    WriteProduct(db, 201, "REFRIGERANTE", 1);
    WriteLine(db, kNFCeSale, 1, 201, QStringLiteral("Refrigerante 2 L"), 1, 15, 0, "102");
    // 20 received in cash less 5 of change is the 15 of the sale, and the row is already settled.
    db.ExecSQL("INSERT INTO RECEBER (REC_CODIGO, NOTA_FISCAL, COD_CLIENTE, PARCELA, DT_VENCIMENTO, VL_PARCELA, "
               "VL_REC_DINHEIRO, VL_TROCO_DINHEIRO, BO_RECEBIDA) VALUES (950, ?, 11, 1, ?, 15, 20, 5, 'S')",
               {kNFCeSale, At(rtl::DateOf(kNow))});
}

// An NF-e sale whose note reads its registers: the customer's agreement partner as the
// recipient, in the municipality's state; a carrier of no registered municipality, its state as
// typed; a boxed product whose group's tax code wins over its own, its line of no unit, sold
// beyond its fiscal stock of 60 units in boxes of 12; a fuel by the kilogram on a blank unit; a
// line whose product is not registered; and two cancelled lines, one of them at 0. The company
// declares only its fiscal stock.
constexpr int kRegistersSale = 503;
inline void WriteRegistersSale(TDatabase& db)
{
    // Needs the row from WriteRegisters, else it updates nothing. The settings belong to the
    // company, not to this sale, so they stay on for other sales in the same database.
    db.ExecSQL(
        "UPDATE EMPRESA SET EMPRESA_NFEAPENASFISCAL = 'S', EMPRESA_BO_ESTOQUE_FISCAL = 'S' WHERE COD_EMPRESA = 1");
    db.ExecSQL("UPDATE OR INSERT INTO ESTADOS (COD_ESTADO, UF) VALUES ('51', 'MT') MATCHING (COD_ESTADO)");
    // Municipality 3550308 leads through state 35 to SP; customer 41 needs this chain because its
    // own UF says MT.
    db.ExecSQL("UPDATE OR INSERT INTO ESTADOS (COD_ESTADO, UF) VALUES ('35', 'SP') MATCHING (COD_ESTADO)");
    db.ExecSQL("UPDATE OR INSERT INTO MUNICIPIOS (COD_IBGE, COD_ESTADO, NOME_MUNICIPIO, COD_PAIS) VALUES ('3550308', "
               "'35', ?, 1058) MATCHING (COD_IBGE)",
               {QStringLiteral("São Paulo")});
    // The sale names customer 40, and CLI_CODIGO_CONVENIO leads from there to the partner, 41.
    db.ExecSQL("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, TIPO_CLIENTE, CPF_CNPJ, COD_IBGE, UF_RESIDENCIAL, "
               "CLI_CODIGO_CONVENIO) VALUES (40, 'ASSOCIADO DO CONVENIO', ?, '529.982.247-25', '5103403', 'MT', 41)",
               {QStringLiteral("FÍSICA")});
    db.ExecSQL("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, FANTASIA, TIPO_CLIENTE, RG_IE, EMAIL, CPF_CNPJ, "
               "ENDERECO_RESIDENCIAL, NR_RESIDENCIAL, REFERENCIA_RESIDENCIAL, BAIRRO_RESIDENCIAL, COD_IBGE, "
               "UF_RESIDENCIAL, CEP_RESIDENCIAL, COD_PAIS, TELEFONE_RESIDENCIAL, CELULAR, PRODUTOR_SN, "
               "CLI_SUBSTITUTO) VALUES (41, ?, 'CONVENIO', ?, 'ISENTO', 'notas@convenio.com.br', "
               "'60.746.948/0001-12', 'Avenida Paulista', '1000', 'Torre B', 'Bela Vista', '3550308', 'MT', "
               "'01310-100', 1058, '(11) 3000-0000', '(11) 90000-0000', 'N', 'S')",
               {QStringLiteral("Convênio Saúde Ltda"), QStringLiteral("JURÍDICA")});
    // Municipality 9999999 is not among those written here, and the state is a full name rather
    // than a two-letter code.
    db.ExecSQL("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, TIPO_CLIENTE, CPF_CNPJ, ENDERECO_RESIDENCIAL, "
               "NR_RESIDENCIAL, BAIRRO_RESIDENCIAL, COD_IBGE, UF_RESIDENCIAL, CLI_TRANSP_SN) VALUES (42, "
               "'FRETES DO NORTE LTDA', ?, '11.222.333/0001-81', 'Estrada Velha', 'S/N', 'Zona Rural', '9999999', "
               "'Mato Grosso do Sul', 'S')",
               {QStringLiteral("JURÍDICA")});
    db.ExecSQL("INSERT INTO VENDA (NOTA_FISCAL, NF, COD_CLIENTE, BO_ORCAMENTO, NR_PARCELAS, DT_VENDA, FRETE, "
               "COD_TRANSPORTADORA, CHAVE) VALUES (?, 79, 40, 'N', 0, ?, '1 - Por conta do destinatario', 42, ?)",
               {kRegistersSale, At(rtl::DateOf(kNow)), StoredKey(false)});
    // Tax code 2 stands against the product's own 1, and CST 101 on the line agrees with the
    // group.
    db.ExecSQL("INSERT INTO GRUPO (CODIGO_GRUPO, GRUPO, COD_IMPOSTOS) VALUES (7, 'MERCEARIA', 2)");
    db.ExecSQL("INSERT INTO CAD_ANP (ANP_CODIGO, ANP_PRODUTO) VALUES (210203001, 'GLP')");
    db.ExecSQL("INSERT INTO PRODUTOS (COD_PRODUTO, NOME_PRODUTO, NCM, COD_BARRAS, UNIDADE, COD_IMPOSTOS, COD_GRUPO, "
               "QT_UND, QT_ESTOQUE_FISCAL, PROD_TIPOITEM) VALUES (301, 'LEITE', '04012010', ' 7891000100103 ', 'CX', "
               "1, 7, 12, 60, '00 - Mercadoria para Revenda')");
    db.ExecSQL("INSERT INTO PRODUTOS (COD_PRODUTO, NOME_PRODUTO, NCM, UNIDADE, COD_IMPOSTOS, ANP_CODIGO, QT_UND, "
               "QT_ESTOQUE_FISCAL, NCMINVALIDO) VALUES (302, 'GAS', '27111910', 'kg ', 1, 210203001, 0, 3.5, 1)");
    // Leaves out UNIDADE, which WriteLine cannot do. 8 x 60 is 480, and the discount of 24 brings
    // it to 456.
    db.ExecSQL("INSERT INTO VENDAITEM (NOTA_FISCAL, COD_VENDAITEM, COD_PRODUTO, SERVICO, COD_CFOP, QTDE, VL_UNIT, "
               "VL_BRUTO, VL_VENDIDO, DESCONTO, CST) VALUES (?, 1, 301, 'Leite integral cx 12', '5.102', 8, 60, 480, "
               "456, 24, '101')",
               {kRegistersSale});
    db.ExecSQL(
        "INSERT INTO VENDAITEM (NOTA_FISCAL, COD_VENDAITEM, COD_PRODUTO, SERVICO, UNIDADE, COD_CFOP, QTDE, "
        "VL_UNIT, VL_BRUTO, VL_VENDIDO, DESCONTO, CST) VALUES (?, 2, 302, 'Gas a granel', '  ', '5.102', 2, 7.5, "
        "15, 15, 0, '102')",
        {kRegistersSale});
    // No product 399 is inserted, so only the line itself describes this item.
    WriteLine(db, kRegistersSale, 3, 399, QStringLiteral("Item sem cadastro"), 1, 4, 0, "102");
    WriteLine(db, kRegistersSale, 4, 301, QStringLiteral("Leite cancelado"), 1, 60, 0, "101");
    WriteLine(db, kRegistersSale, 5, 302, QStringLiteral("Gas cancelado em zero"), 1, 7.5, 0, "102");
    db.ExecSQL("UPDATE VENDAITEM SET QTDECANCELADA = 1 WHERE NOTA_FISCAL = ? AND COD_VENDAITEM = 4", {kRegistersSale});
    db.ExecSQL("UPDATE VENDAITEM SET QTDECANCELADA = 0 WHERE NOTA_FISCAL = ? AND COD_VENDAITEM = 5", {kRegistersSale});
}

// The dialog's answers of the fixture documents.
inline issuing::TIssueAnswers Answers(bool nfce)
{
    issuing::TIssueAnswers a;
    a.Confirmed = true;
    // The same numbers as in StoredKey, as is the series; change both places together.
    a.Number = nfce ? 9 : 123;
    a.SeriesText = "1";
    a.DiscountOnNote = !nfce;
    a.FiscalRemark = "DOCUMENTO EMITIDO POR ME OU EPP OPTANTE PELO SIMPLES NACIONAL";
    return a;
}

// Now is kNow, so the month of issue agrees with the one in the stored key. tpAmb defaults to 2,
// the NF-e code for the test environment; 1 is production.
inline issuing::TBuildEnvironment Environment(const QString& xmlFolder, int tpAmb = 2)
{
    issuing::TBuildEnvironment env;
    env.XmlFolder = xmlFolder;
    env.Now = kNow;
    env.TpAmb = tpAmb;
    env.ProgramVersion = "Mirav 1.0";
    return env;
}

} // namespace saledb
