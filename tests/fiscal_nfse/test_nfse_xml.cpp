// Saved NFS-e read back for the print: both layouts the city services save, a namespace prefix,
// and the faults that must stop the print with a message.

#include "fiscal/nfse/NFSeXmlReader.h"
#include "fiscal/nfse/RvdNFSe.h"

#include <gtest/gtest.h>

namespace {

// Layout 2: the RPS declaration inside the NFS-e, the values in two places.
const char* kLayout2 = R"(<?xml version="1.0" encoding="UTF-8"?>
<ConsultarLoteRpsResposta xmlns="http://www.abrasf.org.br/nfse.xsd"><ListaNfse><CompNfse><Nfse versao="2.04"><InfNfse Id="n123">
<Numero>123</Numero><CodigoVerificacao>AB12-CD</CodigoVerificacao><DataEmissao>2024-03-15T10:00:00</DataEmissao>
<OutrasInformacoes>- Enquadramento: Simples Nacional</OutrasInformacoes>
<ValoresNfse><BaseCalculo>1000.00</BaseCalculo><Aliquota>2.50</Aliquota><ValorIss>25.00</ValorIss><ValorLiquidoNfse>975.00</ValorLiquidoNfse></ValoresNfse>
<PrestadorServico><RazaoSocial>RIVURUDI SERVICOS</RazaoSocial><Endereco><Endereco>RUA DA EMPRESA</Endereco><Numero>10</Numero>
<Bairro>CENTRO</Bairro><CodigoMunicipio>5103403</CodigoMunicipio><Uf>MT</Uf><Cep>78000000</Cep></Endereco>
<Contato><Telefone>6533334444</Telefone></Contato></PrestadorServico>
<DeclaracaoPrestacaoServico><InfDeclaracaoPrestacaoServico>
<Rps><IdentificacaoRps><Numero>42</Numero><Serie>30</Serie><Tipo>1</Tipo></IdentificacaoRps><DataEmissao>2024-03-14</DataEmissao><Status>1</Status></Rps>
<Competencia>2024-03-15</Competencia>
<Servico><Valores><ValorServicos>1000.00</ValorServicos><ValorIss>25.00</ValorIss><Aliquota>2.50</Aliquota></Valores>
<IssRetido>1</IssRetido><ItemListaServico>7.02</ItemListaServico><Discriminacao>MANUTENÇÃO &amp; LIMPEZA</Discriminacao>
<CodigoMunicipio>5103403</CodigoMunicipio></Servico>
<Prestador><CpfCnpj><Cnpj>11222333000181</Cnpj></CpfCnpj><InscricaoMunicipal>9876</InscricaoMunicipal></Prestador>
<Tomador><IdentificacaoTomador><CpfCnpj><Cnpj>12345678000195</Cnpj></CpfCnpj></IdentificacaoTomador><RazaoSocial>A&amp;B LTDA</RazaoSocial>
<Endereco><Endereco>AV GETULIO</Endereco><Numero>5</Numero><Bairro>CENTRO</Bairro><CodigoMunicipio>5103403</CodigoMunicipio><Uf>MT</Uf>
<Cep>78000100</Cep></Endereco><Contato><Email>contato@ab.com</Email></Contato></Tomador>
<RegimeEspecialTributacao>10</RegimeEspecialTributacao><OptanteSimplesNacional>1</OptanteSimplesNacional><IncentivoFiscal>2</IncentivoFiscal>
</InfDeclaracaoPrestacaoServico></DeclaracaoPrestacaoServico></InfNfse></Nfse></CompNfse>
<CompNfse><Nfse><InfNfse><Numero>124</Numero></InfNfse></Nfse></CompNfse></ListaNfse></ConsultarLoteRpsResposta>)";

// Layout 1: everything directly in InfNfse, with a prefix.
const char* kLayout1 =
    R"(<ns2:CompNfse xmlns:ns2="http://www.abrasf.org.br/ABRASF/arquivos/nfse.xsd"><ns2:Nfse><ns2:InfNfse>
<ns2:Numero>123</ns2:Numero><ns2:CodigoVerificacao>AB12-CD</ns2:CodigoVerificacao>
<ns2:IdentificacaoRps><ns2:Numero>42</ns2:Numero><ns2:Serie>30</ns2:Serie></ns2:IdentificacaoRps>
<ns2:DataEmissao>2024-03-15T10:00:00</ns2:DataEmissao><ns2:NaturezaOperacao>1</ns2:NaturezaOperacao>
<ns2:RegimeEspecialTributacao>10</ns2:RegimeEspecialTributacao><ns2:OptanteSimplesNacional>1</ns2:OptanteSimplesNacional>
<ns2:Servico><ns2:Valores><ns2:ValorServicos>1000.00</ns2:ValorServicos><ns2:IssRetido>1</ns2:IssRetido><ns2:ValorIss>25.00</ns2:ValorIss>
<ns2:BaseCalculo>1000.00</ns2:BaseCalculo><ns2:Aliquota>2.50</ns2:Aliquota><ns2:ValorLiquidoNfse>975.00</ns2:ValorLiquidoNfse></ns2:Valores>
<ns2:ItemListaServico>7.02</ns2:ItemListaServico><ns2:Discriminacao>MANUTENÇÃO &amp; LIMPEZA</ns2:Discriminacao></ns2:Servico>
<ns2:PrestadorServico><ns2:IdentificacaoPrestador><ns2:Cnpj>11222333000181</ns2:Cnpj><ns2:InscricaoMunicipal>9876</ns2:InscricaoMunicipal>
</ns2:IdentificacaoPrestador><ns2:RazaoSocial>RIVURUDI SERVICOS</ns2:RazaoSocial><ns2:Endereco><ns2:Endereco>RUA DA EMPRESA</ns2:Endereco>
<ns2:Numero>10</ns2:Numero><ns2:CodigoMunicipio>5103403</ns2:CodigoMunicipio><ns2:Uf>MT</ns2:Uf></ns2:Endereco></ns2:PrestadorServico>
<ns2:TomadorServico><ns2:IdentificacaoTomador><ns2:CpfCnpj><ns2:Cnpj>12345678000195</ns2:Cnpj></ns2:CpfCnpj></ns2:IdentificacaoTomador>
<ns2:RazaoSocial>A&amp;B LTDA</ns2:RazaoSocial><ns2:Endereco><ns2:Endereco>AV GETULIO</ns2:Endereco><ns2:Numero>5</ns2:Numero>
<ns2:Cep>78000100</ns2:Cep></ns2:Endereco><ns2:Contato><ns2:Email>contato@ab.com</ns2:Email></ns2:Contato></ns2:TomadorServico>
</ns2:InfNfse></ns2:Nfse></ns2:CompNfse>)";

// Both texts describe one invoice in different shapes, so a single set of expected values checks
// both readings. Fields that only one text carries, such as Bairro or the company's phone, are
// left out of the comparison.
TEST(NFSeXml, BothLayoutsReadTheSameInvoice)
{
    // The loop hands on the same two pointers, so the later comparisons with kLayout2 and kLayout1
    // test which text is in use by address, not by content.
    for (const char* xml : {kLayout2, kLayout1}) {
        SCOPED_TRACE(xml == kLayout2 ? "layout 2" : "layout 1");
        // A fresh record for each pass, so that nothing read from layout 2 can satisfy a check
        // meant for layout 1.
        nfse::TNFSe n;
        nfse::LerNFSeXml(QByteArray(xml), n);
        // The first NFS-e of a list; the addresses' and the RPS's numbers stay in their parts.
        EXPECT_EQ(n.Numero, "123");
        EXPECT_EQ(n.CodigoVerificacao, "AB12-CD");
        // Layout 2 nests the RPS identification inside the declaration, while layout 1 puts it
        // directly under InfNfse; both must land in the same field.
        EXPECT_EQ(n.IdentificacaoRps.Numero, "42");
        EXPECT_EQ(n.IdentificacaoRps.Serie, "30");
        // Layout 2 also has a DataEmissao for the RPS, 2024-03-14 without a time. Expecting the
        // 15th at 10:00 proves that it does not replace the invoice's own date.
        EXPECT_EQ(n.DataEmissao, rtl::EncodeDate(2024, 3, 15) + rtl::EncodeTime(10, 0, 0, 0));
        EXPECT_EQ(n.RegimeEspecialTributacao, nfse::TnfseRegimeEspecialTributacao::retImune);
        EXPECT_EQ(n.OptanteSimplesNacional, nfse::TnfseSimNao::snSim);
        // The text holds &amp;amp;, which must arrive as a plain ampersand. The expected value
        // goes through fromUtf8 because of its accented letters, so this source has to stay in
        // UTF-8.
        EXPECT_EQ(n.Servico.Discriminacao, QString::fromUtf8("MANUTENÇÃO & LIMPEZA"));
        // The item code in the reader's form for every provider but three.
        EXPECT_EQ(n.Servico.ItemListaServico, "07.02");
        const nfse::TValores& v = n.Servico.Valores;
        EXPECT_EQ(v.ValorServicos, rtl::Currency(1000));
        // In layout 2 BaseCalculo stands only under ValoresNfse, yet the service's own values must
        // show 1000 as well.
        EXPECT_EQ(v.BaseCalculo, rtl::Currency(1000));
        if (xml == kLayout1) {
            EXPECT_EQ(v.ValorIss, rtl::Currency(25));
            EXPECT_EQ(v.ValorLiquidoNfse, rtl::Currency(975));
        } else {
            // Layout 2 keeps the city's values apart; a withheld service without its withheld
            // value carries no ISS of its own, and its net value is computed.
            EXPECT_EQ(n.ValoresNfse.ValorIss, rtl::Currency(25));
            EXPECT_EQ(n.ValoresNfse.ValorLiquidoNfse, rtl::Currency(975));
            EXPECT_EQ(v.ValorIss, rtl::Currency());
            // With the withheld ISS at zero nothing comes off the 1000.00 of the service, so the
            // net stays 1000, while the city's own figure is 1000 - 25 = 975.
            EXPECT_EQ(v.ValorLiquidoNfse, rtl::Currency(1000));
        }
        // The rate stays a percentage as written: 2.50 reads as 2.5, not as 0.025.
        EXPECT_DOUBLE_EQ(v.Aliquota, 2.5);
        // Layout 2 writes IssRetido beside Valores and layout 1 writes it inside; both end up in
        // the values record.
        EXPECT_EQ(v.IssRetido, nfse::TnfseIssRetido::irRetido);
        // In layout 2 the company's CNPJ and municipal registration come from Prestador in the
        // declaration, but its name and address from PrestadorServico. The reader has to join both
        // groups into one record.
        EXPECT_EQ(n.PrestadorServico.IdentificacaoPrestador.Cnpj, "11222333000181");
        EXPECT_EQ(n.PrestadorServico.IdentificacaoPrestador.InscricaoMunicipal, "9876");
        EXPECT_EQ(n.PrestadorServico.RazaoSocial, "RIVURUDI SERVICOS");
        EXPECT_EQ(n.PrestadorServico.Endereco.Endereco, "RUA DA EMPRESA");
        EXPECT_EQ(n.PrestadorServico.Endereco.Numero, "10");
        EXPECT_EQ(n.PrestadorServico.Endereco.UF, "MT");
        // The customer's group is called Tomador in layout 2 and TomadorServico in layout 1.
        EXPECT_EQ(n.Tomador.IdentificacaoTomador.CpfCnpj, "12345678000195");
        EXPECT_EQ(n.Tomador.RazaoSocial, "A&B LTDA");
        EXPECT_EQ(n.Tomador.Endereco.Endereco, "AV GETULIO");
        EXPECT_EQ(n.Tomador.Endereco.Numero, "5");
        EXPECT_EQ(n.Tomador.Endereco.CEP, "78000100");
        EXPECT_EQ(n.Tomador.Contato.Email, "contato@ab.com");
        // The print lists the service as one item when the file has none.
        ASSERT_EQ(n.Servico.ItemServico.Count(), 1);
        // Index 0 is reached only when the count check above has passed, since ASSERT_EQ leaves
        // the test on failure. The single item takes the whole service value as its unit price.
        EXPECT_EQ(n.Servico.ItemServico[0].ValorUnitario, rtl::Currency(1000));
    }
}

// The company's municipality chooses the provider in Cidades.ini; a municipality whose provider
// the file does not name reads by the note's shape. Layout 2 drops a withheld ISS that has no
// withheld value, layout 1 keeps it, which tells the two readers apart.
TEST(NFSeXml, TheCompanysProviderComesFromTheCityFile)
{
    // The folder is fixed at compile time: the macro must expand to a string literal, which is
    // joined to "/leitor".
    const QString pasta = QStringLiteral(MIRAV_NFSE_DATA_DIR "/leitor");
    // An expected ISS of 0 means the layout 2 reader ran, and 25 the layout 1 reader. The first
    // and last rows share a municipality and differ only in the folder, so the change from 0 to 25
    // comes from the missing city file.
    const struct {
        int municipio;
        QString pasta;
        double iss;
    } casos[] = {{3550308, pasta, 0}, {3304557, pasta, 25}, {4106902, pasta, 25}, {3550308, "/nao/existe", 25}};
    for (const auto& c : casos) {
        SCOPED_TRACE(std::to_string(c.municipio) + " " + c.pasta.toStdString());
        nfse::TNFSe n;
        // The text is layout 1 in every row, so a different ISS can come only from the choice of
        // reader.
        nfse::LerNFSeXml(QByteArray(kLayout1), n, c.municipio, c.pasta);
        // The number must be read in each row, which also shows that a missing folder raises no
        // error.
        EXPECT_EQ(n.Numero, "123");
        EXPECT_EQ(n.Servico.Valores.ValorIss, rtl::Currency(c.iss));
    }
}

TEST(NFSeXml, FaultsRaiseWithAMessage)
{
    // The rows are, in order: a text cut off before its closing tags, sound XML without an
    // invoice, plain text, a prefix never declared with xmlns, a DOCTYPE with nested entities, and
    // a date that has the right form but does not exist, as February 2024 ends on the 29th. The
    // undeclared prefix counts as no invoice found, unlike the declared ns2 of layout 1.
    const struct {
        const char* xml;
        // Part of the expected message is enough; the last two rows give more of it, to pin down
        // the reason and the offending value.
        const char* message;
    } cases[] = {
        {"<CompNfse><Nfse><InfNfse><Numero>1</Numero>", "inválido"},
        {"<Retorno><Mensagem>Lote não processado</Mensagem></Retorno>", "Nenhuma NFS-e"},
        {"não é XML", "inválido"},
        {"<zz:CompNfse><zz:Nfse><zz:InfNfse><zz:Numero>1</zz:Numero></zz:InfNfse></zz:Nfse></zz:CompNfse>",
         "Nenhuma NFS-e"},
        {"<?xml version=\"1.0\"?><!DOCTYPE CompNfse [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;\">]>"
         "<CompNfse><Nfse><InfNfse><Numero>&b;</Numero></InfNfse></Nfse></CompNfse>",
         "Arquivo de NFS-e inválido: DOCTYPE não é aceito"},
        {"<CompNfse><Nfse><InfNfse><Numero>1</Numero><DataEmissao>2024-02-30T10:00:00</DataEmissao></InfNfse></Nfse></"
         "CompNfse>",
         "Arquivo de NFS-e inválido: Tag <DataEmissao> com conteúdo inválido. 2024-02-30T10:00:00"},
    };
    for (const auto& c : cases) {
        // The try block sits inside the loop, so a row that fails does not keep the following ones
        // from running.
        try {
            nfse::TNFSe n;
            nfse::LerNFSeXml(QByteArray(c.xml), n);
            // Reached only when the reader accepted the text. It records a failure that names the
            // row and lets the loop go on.
            ADD_FAILURE() << c.xml;
        } catch (const nfse::ERvdNFSeException& e) {
            // Both sides are decoded from UTF-8 before the search, so accented words such as
            // "inválido" compare as characters.
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QString::fromUtf8(c.message))) << e.what();
        }
    }
    // A path that cannot be opened raises the same exception type as bad content, so a caller can
    // handle both with one catch.
    nfse::TNFSe n;
    EXPECT_THROW(nfse::LerNFSeArquivo("/nao/existe-nfse.xml", n), nfse::ERvdNFSeException);
}

} // namespace
