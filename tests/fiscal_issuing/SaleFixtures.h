/*
 * Supplies fixed input structs for the sale document builder and a schema check for the XML built
 * from them. Each builder function returns a fresh struct by value, so a test can alter its copy
 * without touching another's. They share one instant, kSaleNow, from which the access key, the
 * sale date and the due dates are derived. Options() repeats the CNPJ and state code of Company(),
 * so those two have to change together.
 */
#pragma once
// The fixture sales of the document builder tests: a Simples Nacional company in Cuiabá, a company
// customer with IE, goods lines, the NF-e sale with carrier, volumes and two open instalments, and
// the xmllint check against the published schema.

#include "fiscal/core/util/RvdDFeUtil.h"
#include "fiscal/issuing/SaleDocumentBuild.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace salefixture {

namespace s = issuing::sale;
using rtl::Currency;

// A fixed instant instead of the clock, so keys and due dates come out the same on every run.
inline const rtl::TDateTime kSaleNow = rtl::EncodeDate(2026, 12, 18) + rtl::EncodeTime(10, 20, 30, 0);

// Returns an empty string when the XML is valid. A schema file that isn't there, a failed write or
// a timeout also comes back as text, so a check that could not run fails the test.
inline QString SaleSchemaErrors(const QString& xml)
{
    const QString xsd = QCoreApplication::applicationDirPath() + "/Schemas/nfe_v4.00.xsd";
    if (!QFile::exists(xsd)) return "schema not found: " + xsd;
    QTemporaryDir dir;
    QFile f(dir.filePath("doc.xml"));
    if (!f.open(QIODevice::WriteOnly)) return "cannot write";
    f.write(xml.toUtf8());
    // Closed before xmllint starts, so that the buffered bytes are on disk when it reads the file.
    f.close();
    QProcess p;
    p.start("xmllint", {"--noout", "--nonet", "--schema", xsd, f.fileName()});
    if (!p.waitForFinished(60000)) return "xmllint did not finish";
    return p.exitCode() == 0 ? QString() : QString::fromUtf8(p.readAllStandardError());
}

inline s::TBuildCompany Company()
{
    s::TBuildCompany c;
    s::TIssuer& e = c.Issuer;
    e.RazaoSocial = "Mercado Ávila Ltda";
    e.Fantasia = "Mercado D'Ávila & Cia";
    e.IE = "13.123.456-7";
    e.IM = "12.345";
    e.Cnae = "4711-3/02";
    e.Crt = "1 - SIMPLES NACIONAL";
    e.Cnpj = "11222333000181";
    e.Endereco = "Avenida Getúlio Vargas";
    e.Nr = "1.200";
    e.Complemento = "Sala 2";
    e.Bairro = "Centro Sul";
    e.Cidade = "Cuiabá";
    e.Estado = "MT";
    e.Cep = "78005-000";
    e.Telefone = "(65) 3322-1100";
    c.ContCodIbge = "5103403";
    // Equals the first two digits of ContCodIbge and the first argument of the key in Options().
    c.cUF = 51;
    // The rate is held twice, as text with a decimal comma and as a number; change both.
    c.CreditRateText = "2,50";
    c.AliqCredIcms = 2.5;
    c.ObsPadrao = "Permite o aproveitamento do credito de ICMS no valor de R$0,00 correspondente a aliquota de 0%";
    c.ObsFixaNfe = true;
    return c;
}

inline s::TRecipient CompanyCustomer()
{
    s::TRecipient r;
    r.NomeRazao = "Comércio Bom Preço Ltda";
    r.TipoCliente = "JURÍDICA";
    r.RgIe = "13.987.654-3";
    r.Email = "compras@bompreco.com.br";
    r.CpfCnpj = "11.444.777/0001-61";
    r.Endereco = "Rua das Flores";
    r.Nr = "100";
    r.Referencia = "Fundos";
    r.Bairro = "Porto";
    r.CodIbge = "5103403";
    r.NomeMunicipio = "Cuiabá";
    r.UF = "MT";
    r.Cep = "78025-100";
    r.CodPais = "1058";
    r.NomePais = "BRASIL";
    r.Telefone = "(65) 3000-0000";
    return r;
}

// The code serves as both item and product number, so lines of one sale need different codes.
// Quantity 2 at 10.00 with a discount of 1.00 gives VlBruto 20.00 and VlVendido 19.00.
inline s::TBuildLine Goods(int code, const char* name, Currency qtde, Currency unit, Currency desconto,
                           const char* csosn)
{
    s::TBuildLine l;
    l.CodVendaItem = code;
    l.CodProduto = QString::number(code);
    l.Servico = name;
    l.Unidade = "UN";
    l.CodCfop = "5.102";
    l.Ncm = "19053100";
    l.CodBarras = "7891000315507";
    l.LineCst = csosn;
    l.CodImpostos = "1";
    l.Tax.Origem = "0 - Nacional";
    // A csosn of "102" is stored bare in LineCst and here as "102 - Simples Nacional".
    l.Tax.Csosn = QString(csosn) + " - Simples Nacional";
    l.Tax.ModBC = "3";
    l.Tax.ModBCST = "4";
    l.Tax.PisCofinsCst = "49 - Outras operacoes";
    l.Classification = s::TBuildLine::TPisCofins{49, 49, 0, 0};
    l.Values.Qtde = qtde;
    l.Values.VlUnit = unit;
    l.Values.VlBruto = qtde * unit;
    l.Values.Desconto = desconto;
    l.Values.VlVendido = l.Values.VlBruto - desconto;
    return l;
}

inline s::TBuildOptions Options(bool nfce, int number)
{
    s::TBuildOptions o;
    o.Nfce = nfce;
    o.Number = number;
    o.Series = 1;
    o.Now = kSaleNow;
    // Number, series, instant and model have to match the fields set above, since the key is
    // computed from them.
    o.Key = dfe::BuildAccessKey(51, kSaleNow, "11222333000181", 1, number, 1, 24681357, nfce ? 65 : 55);
    o.TpAmb = 2;
    o.ProgramVersion = "Mirav 1.0";
    o.FiscalRemark = "DOCUMENTO EMITIDO POR ME OU EPP OPTANTE PELO SIMPLES NACIONAL";
    return o;
}

inline s::TBuildSale NFeSale()
{
    s::TBuildSale sale;
    sale.NotaFiscal = 501;
    sale.Nf = 77;
    sale.CfopNature = "Venda de mercadoria adquirida ou recebida de terceiros";
    sale.NrParcelas = 2;
    sale.FormaPagamento = "A PRAZO";
    sale.DtVenda = rtl::DateOf(kSaleNow);
    sale.Dt1Vencimento = rtl::DateOf(kSaleNow) + 30;
    // Equals the number of rows the loop below adds.
    sale.OpenReceivables = 2;
    sale.Frete = "0 - Por conta do emitente";
    sale.VolumeQtde = 3;
    sale.VolumeEspecie = "CAIXA";
    sale.VolumeMarca = "MIRAV";
    sale.VolumeNumeracao = "1-3";
    sale.PesoLiquido = 10.5;
    sale.PesoBruto = 11.25;
    sale.Observacao = "Entregar pela manhã\r\nFalar com João";
    sale.CustomerUF = "MT";
    sale.CarrierNome = "Transportes Rápidos & Filhos";
    sale.CarrierDoc = "60.746.948/0001-12";
    sale.CarrierEndereco = "Rua do Porto";
    sale.CarrierNr = "55";
    sale.CarrierBairro = "Distrito Industrial";
    sale.CarrierMunicipio = "Várzea Grande";
    sale.CarrierUF = "MT";
    sale.VeicPlaca = "QBA1C23";
    sale.VeicUF = "MT";
    // Due dates fall 30 and 60 days after 18/12/2026: 17/01/2027, equal to Dt1Vencimento, and
    // 16/02/2027.
    for (int i = 1; i <= 2; ++i) {
        s::TReceivable r;
        r.Parcela = 51;
        r.Vencimento = rtl::DateOf(kSaleNow) + 30 * i;
        sale.Receivables.push_back(r);
    }
    return sale;
}

} // namespace salefixture
