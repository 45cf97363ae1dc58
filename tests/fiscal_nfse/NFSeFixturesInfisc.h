/*
 * Fills a complete Infisc note and writes it through the facade, giving one output for each
 * reviewed file in kCasosGoldenInfisc. For a row, PreencherInfisc builds the document from its
 * modelo, and EscreverInfisc then writes that same object under the row's versao; it does not fill
 * anything itself. The version alone decides the provider, through ProvedorInfisc. The document
 * belongs to the caller, while the facade object lives only for the run.
 */
#pragma once
// The Infisc notes on the shared reference documents: what this layout carries beyond them (the
// note's number and key, the issuer's address, the construction work, the carrier, the items'
// codes, expenses and instalments) and its own table of reviewed golden files, one per version
// and ISS collection.

#include "NFSeFixtures.h"

namespace nfse_fixtures {

// The last nine digits of the key below, 000004512, are this number padded with zeros, so the two
// constants have to change together.
inline constexpr const char* kNumeroInfisc = "4512";
// 39 characters, the last nine (31 to 39) the code of the note.
inline constexpr const char* kChaveInfisc = "432603112223330001815500100000000004512";

inline void PreencherInfisc(TNFSe& n, TModelo modelo)
{
    // Has to come first: the lines below overwrite parts of the shared document, replace its items
    // and read its net value for the last instalment.
    Preencher(n, modelo);
    n.Numero = QString::fromLatin1(kNumeroInfisc);
    n.ChaveNFSe = QString::fromLatin1(kChaveInfisc);
    n.SeriePrestacao = QStringLiteral("1");
    n.Canhoto = TnfseCanhoto::tcNenhum;
    n.EmpreitadaGlobal = TnfseTEmpreitadaGlobal::EgConstrucaoCivil;
    n.Servico.CodigoMunicipio = QStringLiteral("4314902");
    n.Servico.MunicipioIncidencia = 4314902;
    n.PrestadorServico.RazaoSocial = QStringLiteral("Sistemas Mirav Ltda");
    n.PrestadorServico.NomeFantasia = QStringLiteral("Mirav");
    n.PrestadorServico.Contato.Telefone = QStringLiteral("5133334444");
    n.PrestadorServico.Contato.Email = QStringLiteral("nfse@mirav.com.br");
    n.Prestador.InscricaoEstadual = QStringLiteral("0960012345");
    TEndereco& p = n.PrestadorServico.Endereco;
    p.Endereco = QStringLiteral("Avenida Ipiranga");
    p.Numero = QStringLiteral("6681");
    p.Complemento = QStringLiteral("Prédio 99");
    p.Bairro = QStringLiteral("Partenon");
    p.CodigoMunicipio = QStringLiteral("4314902");
    p.UF = QStringLiteral("RS");
    p.CEP = QStringLiteral("90619900");
    p.CodigoPais = 1058;
    p.xPais = QStringLiteral("Brasil");
    n.Tomador.Endereco.CEP = QStringLiteral("01001000");
    n.Tomador.Endereco.CodigoPais = 1058;
    n.Tomador.Endereco.xPais = QStringLiteral("Brasil");

    TDadosConstrucaoCivil& o = n.ConstrucaoCivil;
    o.LogradouroObra = QStringLiteral("Rua da Obra");
    o.ComplementoObra = QStringLiteral("Lote 4");
    o.NumeroObra = QStringLiteral("77");
    o.BairroObra = QStringLiteral("Centro");
    o.CEPObra = QStringLiteral("93700000");
    o.CodigoMunicipioObra = QStringLiteral("4303905");
    o.UFObra = QStringLiteral("RS");
    o.CodigoPaisObra = 1058;
    o.PaisObra = QStringLiteral("Brasil");

    TDadosTransportadora& t = n.Transportadora;
    t.xNomeTrans = QStringLiteral("Transportes Rápidos Ltda");
    t.xCpfCnpjTrans = QStringLiteral("45723174000110");
    t.xInscEstTrans = QStringLiteral("0960054321");
    t.xPlacaTrans = QStringLiteral("IXY1234");
    t.xEndTrans = QStringLiteral("Rua do Porto, 10");
    t.cMunTrans = 4314902;
    t.xMunTrans = QStringLiteral("Porto Alegre");
    t.xUfTrans = QStringLiteral("RS");
    t.cPaisTrans = 1058;
    t.xPaisTrans = QStringLiteral("Brasil");
    t.vTipoFreteTrans = TnfseFrete::frCodigo1;

    // Two items that add up to the note's services value.
    n.Servico.ItemServico.Clear();
    // The totals are 1 x 900 = 900 and 2.5 x 240 = 600, so 1500 in all.
    const struct {
        const char* descricao;
        double quantidade, unitario;
    } itens[] = {{"Instalação do servidor", 1, 900}, {"Treinamento (horas)", 2.5, 240}};
    for (const auto& i : itens) {
        TItemServicoCollectionItem& item = n.Servico.ItemServico.Add();
        item.CodServ = QStringLiteral("17");
        item.CodLCServ = QStringLiteral("0107");
        // The accented letters take two bytes each in UTF-8; fromLatin1 would turn each of them
        // into two characters.
        item.Descricao = QString::fromUtf8(i.descricao);
        item.Quantidade = Currency(i.quantidade);
        item.ValorUnitario = Currency(i.unitario);
        item.ValorTotal = Currency(i.quantidade * i.unitario);
        item.ValorServicos = item.ValorTotal;
        item.BaseCalculo = item.ValorTotal;
        // The rate fields hold percentages, the products below fractions: 5 gives an ISS of 45 and
        // 30, and 1.5 gives an IR of 13.50 and 9.
        item.Aliquota = 5;
        item.ValorIss = Currency(i.quantidade * i.unitario * 0.05);
        item.ValorIr = Currency(i.quantidade * i.unitario * 0.015);
        item.BaseCalculoIR = item.ValorTotal;
        item.AliquotaRetIR = Currency(1.5);
        // Only a withheld ISS fills these two fields. ValorISSST copies ValorIss, so this has to
        // stay after the ISS is worked out.
        if (modelo == TModelo::IssRetido) {
            item.AliquotaISSST = Currency(5);
            item.ValorISSST = item.ValorIss;
        }
    }

    // Adds 50 on 11 March and 100 on 12 March 2026, which make the 150 set as the total below. The
    // list is not cleared here, so having two entries relies on it being empty after Preencher.
    for (int i = 1; i <= 2; ++i) {
        TDespesaCollectionItem& d = n.Despesa.Add();
        d.nItemDesp = QString::number(i);
        d.xDesp = i == 1 ? QStringLiteral("Deslocamento") : QStringLiteral("Hospedagem");
        d.dDesp = rtl::EncodeDate(2026, 3, 10 + i);
        d.vDesp = Currency(50 * i);
    }
    n.Servico.Valores.ValorTotalDespesas = Currency(150);

    TCondicaoPagamento& c = n.CondicaoPagamento;
    c.Condicao = TnfseCondicaoPagamento::cpAPrazo;
    c.QtdParcela = 2;
    // Due on 15 April and 15 May 2026; the number of turns has to agree with QtdParcela.
    for (int i = 1; i <= 2; ++i) {
        TParcelasCollectionItem& parcela = c.Parcelas.Add();
        parcela.Condicao = TnfseCondicaoPagamento::cpAPrazo;
        parcela.Parcela = i;
        parcela.DataVencimento = rtl::EncodeDate(2026, 3 + i, 15);
        // The second instalment is what the net value leaves after 700, so the two add up to
        // ValorLiquidoNfse; a net value below 700 would make it negative.
        parcela.Valor = i == 1 ? Currency(700) : n.Servico.Valores.ValorLiquidoNfse - Currency(700);
    }
}

struct TCasoGoldenInfisc {
    TVersaoNFSe versao;
    TModelo modelo; // Completo: the issuer's ISS; IssRetido: withheld by the taker
    const char* arquivo;
};

inline constexpr TCasoGoldenInfisc kCasosGoldenInfisc[] = {
    {TVersaoNFSe::ve100, TModelo::Completo, "infisc/Infisc100-own-iss.xml"},
    {TVersaoNFSe::ve100, TModelo::IssRetido, "infisc/Infisc100-withheld-iss.xml"},
    {TVersaoNFSe::ve110, TModelo::Completo, "infisc/Infisc11-own-iss.xml"},
    {TVersaoNFSe::ve110, TModelo::IssRetido, "infisc/Infisc11-withheld-iss.xml"},
};

// The provider of each version, as the provider-to-version table pairs them.
inline TnfseProvedor ProvedorInfisc(TVersaoNFSe v)
{
    // Any version other than ve110 gets proInfisc, so a further version with its own provider
    // needs its own choice here.
    return v == TVersaoNFSe::ve110 ? TnfseProvedor::proInfiscv11 : TnfseProvedor::proInfisc;
}

// One run through the facade with the layout's settings on a document already filled.
inline TEscrita EscreverInfisc(TNFSe& n, TVersaoNFSe versao)
{
    TNFSeW w(&n);
    w.SetLayOutXML(TLayOutXML::loInfisc);
    Configurar(w.NFSeWClass(), ProvedorInfisc(versao), "ns1:");
    // Configurar is not given the version; setting it afterwards makes the caller's versao the one
    // in force when Escrever runs.
    w.NFSeWClass().VersaoNFSe = versao;
    return Escrever(n, w);
}

} // namespace nfse_fixtures
