/*
 * Builds one sample RPS document, runs it through the writer of a layout and gathers what came
 * out, so that tests can compare it with stored text. A golden row carries the layout, the
 * provider settings and the model of the document. Preencher fills the document, Configurar loads
 * the settings into the writer, and Escrever runs it and gathers the result as a TEscrita.
 * TextoAlertas and BemFormados then turn that result into something to compare or to validate with
 * xmllint. The runs share no mutable state, since each has its own document and writer.
 */
#pragma once
// Reference documents for the tests of the RPS writers, and the one table of (provider, document)
// -> reviewed golden file that drives them. Every writer of a layout adds its rows to the table
// and reuses the documents; a document is filled afresh for each run, as the model is not copied.

#include "fiscal/nfse/model/nfsNFSe.h"
#include "fiscal/nfse/writers/nfsNFSeW.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

namespace nfse_fixtures {

using namespace nfse;

// Each value is a variation on the complete document. Preencher has no default branch, so a value
// added here without a case there would silently yield the same document as Completo.
enum class TModelo {
    Completo,        // every group filled: taker, intermediary, construction, one item
    TomadorVazio,    // no taker field at all
    TomadorExterior, // a taker abroad: UF "EX", no document number, a foreign postal code
    IssRetido,       // the taker withholds the ISS
    Cancelado,       // the RPS of a cancelled sale
    Substituicao,    // the RPS replaces an earlier one
    Itens,           // three service items
    Parcelas,        // paid in three instalments
};

// The document number and the series of every model.
inline constexpr const char* kNumeroRps = "123";
// Substituicao gives the replaced RPS this series too, so a change here shows in both places of
// that document.
inline constexpr const char* kSerieRps = "A1";

// Expects a newly constructed document: the scalar fields are overwritten, but the service item is
// appended, so a second call on the same object would leave two items.
inline void PreencherCompleto(TNFSe& n)
{
    n.IdentificacaoRps.Numero = QString::fromLatin1(kNumeroRps);
    n.IdentificacaoRps.Serie = QString::fromLatin1(kSerieRps);
    n.IdentificacaoRps.Tipo = TnfseTipoRPS::trRps;
    // The day and the time of day are encoded apart and added, giving 15 March 2026 at 14:30:05. A
    // fixed moment, not the clock, keeps the output comparable with a stored file.
    n.DataEmissao = rtl::EncodeDate(2026, 3, 15) + rtl::EncodeTime(14, 30, 5, 0);
    n.NaturezaOperacao = TnfseNaturezaOperacao::no1;
    n.RegimeEspecialTributacao = TnfseRegimeEspecialTributacao::retMicroempresarioEmpresaPP;
    n.OptanteSimplesNacional = TnfseSimNao::snNao;
    n.IncentivadorCultural = TnfseSimNao::snNao;
    n.Status = TnfseStatusRPS::srNormal;
    n.OutrasInformacoes = QStringLiteral("Pedido 4471");

    TValores& v = n.Servico.Valores;
    // The amounts agree with each other, so change them together. ISS is 1500 x 0.05 = 75, and the
    // net value is 1500 - 9.75 - 45 - 22.5 - 15 = 1407.75. ISS is not taken off the net here
    // because it is not withheld.
    v.ValorServicos = Currency(1500);
    v.ValorPis = Currency(9.75);
    v.ValorCofins = Currency(45);
    v.ValorIr = Currency(22.5);
    v.ValorCsll = Currency(15);
    v.IssRetido = TnfseIssRetido::irNaoRetido;
    v.ValorIss = Currency(75);
    v.BaseCalculo = Currency(1500);
    // The rate is a fraction here, while the items of TModelo::Itens hold theirs as 5.
    v.Aliquota = 0.05;
    v.ValorLiquidoNfse = Currency(1407.75);
    v.ValorTotalRecebido = Currency(1500);
    n.Servico.ItemListaServico = QStringLiteral("01.07");
    n.Servico.CodigoCnae = QStringLiteral("6201-5/01");
    n.Servico.CodigoTributacaoMunicipio = QStringLiteral("010701");
    // The text holds a semicolon, the same character that Configurar takes as its default
    // quebradeLinha, and accented letters, so both pass through the writer.
    n.Servico.Discriminacao = QStringLiteral("Manutenção do sistema de gestão;Suporte mensal");
    n.Servico.CodigoMunicipio = QStringLiteral("3550308");
    // The single item totals 1500, the same as ValorServicos.
    TItemServicoCollectionItem& item = n.Servico.ItemServico.Add();
    item.Descricao = QStringLiteral("Manutenção mensal");
    item.Quantidade = Currency(1);
    item.ValorUnitario = Currency(1500);
    item.ValorTotal = Currency(1500);

    // Tax numbers, and the postal code further down, are stored with their punctuation, so the
    // writers are fed formatted input and not bare digits.
    n.Prestador.Cnpj = QStringLiteral("11.222.333/0001-81");
    n.Prestador.InscricaoMunicipal = QStringLiteral("123456");

    TDadosTomador& t = n.Tomador;
    t.IdentificacaoTomador.CpfCnpj = QStringLiteral("98.765.432/0001-98");
    t.IdentificacaoTomador.InscricaoMunicipal = QStringLiteral("998877");
    t.IdentificacaoTomador.InscricaoEstadual = QStringLiteral("110042490114");
    t.RazaoSocial = QStringLiteral("Padaria Pão Quente Ltda");
    t.Endereco.Endereco = QStringLiteral("Rua das Flores");
    t.Endereco.Numero = QStringLiteral("120");
    t.Endereco.Complemento = QStringLiteral("Sala 3");
    t.Endereco.Bairro = QStringLiteral("Centro");
    t.Endereco.CodigoMunicipio = QStringLiteral("3550308");
    t.Endereco.UF = QStringLiteral("SP");
    t.Endereco.CEP = QStringLiteral("01001-000");
    t.Contato.Telefone = QStringLiteral("(11) 3333-4444");
    t.Contato.Email = QStringLiteral("compras@paoquente.com.br");

    n.IntermediarioServico.RazaoSocial = QStringLiteral("Agência Ponte Ltda");
    n.IntermediarioServico.CpfCnpj = QStringLiteral("45.723.174/0001-10");
    n.IntermediarioServico.InscricaoMunicipal = QStringLiteral("55443");
    n.ConstrucaoCivil.CodigoObra = QStringLiteral("OB-2026-01");
    n.ConstrucaoCivil.Art = QStringLiteral("ART123456");
}

// Starts from the complete document and then changes only what sets the model apart, so an edit to
// PreencherCompleto reaches every model. The document must be a fresh one, for the same reason as
// there.
inline void Preencher(TNFSe& n, TModelo modelo)
{
    PreencherCompleto(n);
    TDadosTomador& t = n.Tomador;
    switch (modelo) {
    case TModelo::Completo: break;
    case TModelo::TomadorVazio:
        // Assigning default-constructed groups also resets fields added to those types later,
        // which clearing them one by one would miss. RazaoSocial sits directly in the taker and
        // needs its own clear.
        t.IdentificacaoTomador = TIdentificacaoTomador();
        t.RazaoSocial.clear();
        t.Endereco = TEndereco();
        t.Contato = TContato();
        break;
    case TModelo::TomadorExterior:
        t.IdentificacaoTomador = TIdentificacaoTomador();
        t.RazaoSocial = QStringLiteral("Global Trading Inc.");
        // The address is reset before it is refilled; otherwise the complement "Sala 3" of the
        // domestic address would remain in the foreign one.
        t.Endereco = TEndereco();
        t.Endereco.Endereco = QStringLiteral("Fifth Avenue");
        t.Endereco.Numero = QStringLiteral("350");
        t.Endereco.Bairro = QStringLiteral("Midtown");
        t.Endereco.CodigoMunicipio = QStringLiteral("9999999");
        t.Endereco.UF = QStringLiteral("EX");
        t.Endereco.CEP = QStringLiteral("10118"); // a ZIP code: shorter than a CEP
        t.Contato = TContato();
        t.Contato.Telefone = QStringLiteral("+1 212 555 0100");
        t.Contato.Email = QStringLiteral("billing@globaltrading.example");
        break;
    case TModelo::IssRetido:
        n.Servico.Valores.IssRetido = TnfseIssRetido::irRetido;
        n.Servico.Valores.ValorIssRetido = Currency(75);
        // The withheld ISS now comes off the net value: 1407.75 - 75 = 1332.75. ValorIss keeps its
        // 75 from the complete document.
        n.Servico.Valores.ValorLiquidoNfse = Currency(1332.75);
        break;
    case TModelo::Cancelado: n.Status = TnfseStatusRPS::srCancelado; break;
    case TModelo::Substituicao:
        // The replaced number differs from kNumeroRps, so the output shows which of the two RPS
        // was written where.
        n.RpsSubstituido.Numero = QStringLiteral("122");
        n.RpsSubstituido.Serie = QString::fromLatin1(kSerieRps);
        n.RpsSubstituido.Tipo = TnfseTipoRPS::trRps;
        break;
    case TModelo::Itens: {
        // Drops the item that PreencherCompleto added; without this the document would have four
        // items.
        n.Servico.ItemServico.Clear();
        const struct {
            const char* descricao;
            double quantidade, unitario;
        } itens[] = {{"Instalação do servidor", 1, 600}, {"Treinamento (horas)", 2.5, 240}, {"Deslocamento", 3, 100}};
        // The lines total 600 + 600 + 300 = 1500, which matches the ValorServicos left by
        // PreencherCompleto. The quantity 2.5 covers a fractional one.
        for (const auto& i : itens) {
            TItemServicoCollectionItem& item = n.Servico.ItemServico.Add();
            // The descriptions are narrow literals with accents, so they are decoded as UTF-8;
            // Latin-1 would split each accented letter in two.
            item.Descricao = QString::fromUtf8(i.descricao);
            item.Quantidade = Currency(i.quantidade);
            item.ValorUnitario = Currency(i.unitario);
            item.ValorTotal = Currency(i.quantidade * i.unitario);
            // The amounts of the layouts that declare each item as a service of its own.
            item.ValorServicos = item.ValorTotal;
            item.BaseCalculo = item.ValorTotal;
            item.Aliquota = 5;
            // Gives 30, 30 and 15, which add up to the document's ISS of 75.
            item.ValorIss = Currency(i.quantidade * i.unitario * 0.05);
            item.Discriminacao = item.Descricao;
        }
        break;
    }
    case TModelo::Parcelas: {
        TCondicaoPagamento& c = n.CondicaoPagamento;
        c.Condicao = TnfseCondicaoPagamento::cpAPrazo;
        // Must equal the number of turns of the loop below, and the instalments of 500 must add up
        // to the 1500 of the service.
        c.QtdParcela = 3;
        for (int i = 1; i <= 3; ++i) {
            TParcelasCollectionItem& p = c.Parcelas.Add();
            p.Condicao = TnfseCondicaoPagamento::cpAPrazo;
            p.Parcela = i;
            // Due on the 15th of April, May and June. The month is plain addition, so more than
            // nine instalments would run past December.
            p.DataVencimento = rtl::EncodeDate(2026, 3 + i, 15);
            p.Valor = Currency(500);
        }
        break;
    }
    }
}

// The provider settings of every row: the ABRASF namespace and its two schema files.
inline constexpr const char* kNameSpace = "http://www.abrasf.org.br/nfse";
inline constexpr const char* kDefTipos = "tipos_v03.xsd";
inline constexpr const char* kServicoEnviar = "servico_enviar_lote_rps_envio_v03.xsd";

// An aggregate of literals and enum values, which lets the table be constexpr. Rows are filled by
// position and the last four fields share one type, so swapped strings would still compile.
struct TCasoGolden {
    TLayOutXML layout;
    TnfseProvedor provedor;
    TModelo modelo;
    const char* prefixo4;
    const char* identificador;
    const char* quebradeLinha;
    const char* arquivo; // under golden/; its alerts beside it, in the same name with ".alerts"
};

// The row for proPronim passes a backslash followed by the letter n, two characters and not a line
// feed. The row for proWebISS passes an empty identificador.
inline constexpr TCasoGolden kCasosGolden[] = {
    // A provider that no deviation names, then one row per provider with deviations of its own.
    {TLayOutXML::loABRASFv1, TnfseProvedor::proABRASFv1, TModelo::Completo, "", "Id", ";", "abrasf1/ABRASFv1-full.xml"},
    {TLayOutXML::loABRASFv1, TnfseProvedor::proBetha, TModelo::Parcelas, "", "Id", ";",
     "abrasf1/Betha-instalments.xml"},
    {TLayOutXML::loABRASFv1, TnfseProvedor::proNFSeBrasil, TModelo::Completo, "", "Id", ";",
     "abrasf1/NFSeBrasil-full.xml"},
    {TLayOutXML::loABRASFv1, TnfseProvedor::proISSNET, TModelo::TomadorExterior, "tc:", "Id", ";",
     "abrasf1/ISSNET-taker-abroad.xml"},
    {TLayOutXML::loABRASFv1, TnfseProvedor::proSimplISS, TModelo::Itens, "sis:", "id", ";",
     "abrasf1/SimplISS-items.xml"},
    {TLayOutXML::loABRASFv1, TnfseProvedor::proRecife, TModelo::IssRetido, "", "Id", ";",
     "abrasf1/Recife-withheld-iss.xml"},
    {TLayOutXML::loABRASFv1, TnfseProvedor::proPublica, TModelo::Parcelas, "", "Id", ";",
     "abrasf1/Publica-instalments.xml"},
    {TLayOutXML::loABRASFv1, TnfseProvedor::proPronim, TModelo::Substituicao, "", "Id", "\\n",
     "abrasf1/Pronim-substitution.xml"},
    {TLayOutXML::loABRASFv1, TnfseProvedor::proGINFES, TModelo::Cancelado, "", "Id", ";",
     "abrasf1/GINFES-cancelled.xml"},
    {TLayOutXML::loABRASFv1, TnfseProvedor::proWebISS, TModelo::TomadorVazio, "", "", ";",
     "abrasf1/WebISS-empty-taker.xml"},
    {TLayOutXML::loABRASFv2, TnfseProvedor::proABRASFv2, TModelo::Completo, "", "Id", ";", "abrasf2/ABRASFv2-full.xml"},
    {TLayOutXML::loABRASFv2, TnfseProvedor::ProTecnos, TModelo::Completo, "", "Id", ";", "abrasf2/Tecnos-full.xml"},
    {TLayOutXML::loABRASFv2, TnfseProvedor::proSaatri, TModelo::IssRetido, "", "Id", ";",
     "abrasf2/Saatri-withheld-iss.xml"},
    {TLayOutXML::loABRASFv2, TnfseProvedor::proISSDigital, TModelo::Completo, "", "Id", ";",
     "abrasf2/ISSDigital-full.xml"},
    {TLayOutXML::loABRASFv2, TnfseProvedor::proVirtual, TModelo::Completo, "", "Id", ";", "abrasf2/Virtual-full.xml"},
    {TLayOutXML::loABRASFv2, TnfseProvedor::proPronimv2, TModelo::TomadorExterior, "", "Id", ";",
     "abrasf2/Pronimv2-taker-abroad.xml"},
    {TLayOutXML::loABRASFv2, TnfseProvedor::proSigep, TModelo::Completo, "", "Id", ";", "abrasf2/Sigep-full.xml"},
    {TLayOutXML::loABRASFv2, TnfseProvedor::proTiplanv2, TModelo::Completo, "", "Id", ";", "abrasf2/Tiplanv2-full.xml"},
    {TLayOutXML::loABRASFv2, TnfseProvedor::proDigifred, TModelo::Substituicao, "", "Id", ";",
     "abrasf2/Digifred-substitution.xml"},
    {TLayOutXML::loABRASFv2, TnfseProvedor::proBethav2, TModelo::Cancelado, "", "Id", ";",
     "abrasf2/Bethav2-cancelled.xml"},
    {TLayOutXML::loABRASFv2, TnfseProvedor::proGovDigital, TModelo::Completo, "ns2:", "Id", ";",
     "abrasf2/GovDigital-prefixed.xml"},
    {TLayOutXML::loABRASFv2, TnfseProvedor::proDeISS, TModelo::Completo, "", "Id", ";", "abrasf2/DeISS-full.xml"},
    {TLayOutXML::loABRASFv2, TnfseProvedor::proSiam, TModelo::Completo, "", "Id", ";", "abrasf2/Siam-full.xml"},
    {TLayOutXML::loABRASFv2, TnfseProvedor::proSystemPro, TModelo::Itens, "", "Id", ";", "abrasf2/SystemPro-items.xml"},
    {TLayOutXML::loABRASFv2, TnfseProvedor::profintelISS, TModelo::Itens, "", "Id", ";", "abrasf2/fintelISS-items.xml"},
    {TLayOutXML::loABRASFv2, TnfseProvedor::proGoiania, TModelo::Completo, "", "Id", ";", "abrasf2/Goiania-full.xml"},
    {TLayOutXML::loABRASFv2, TnfseProvedor::proISSJoinville, TModelo::TomadorExterior, "", "Id", ";",
     "abrasf2/ISSJoinville-taker-abroad.xml"},
    {TLayOutXML::loABRASFv2, TnfseProvedor::proWebISSv2, TModelo::TomadorVazio, "", "Id", ";",
     "abrasf2/WebISSv2-empty-taker.xml"},
    {TLayOutXML::loABRASFv2, TnfseProvedor::proCenti, TModelo::IssRetido, "", "Id", ";",
     "abrasf2/Centi-withheld-iss.xml"},
};

// The directory macro must expand to a string literal, because it is joined to the slash at
// compile time.
inline QString CaminhoGolden(const char* arquivo)
{
    return QStringLiteral(MIRAV_NFSE_GOLDEN_DIR "/") + QString::fromLatin1(arquivo);
}

// The provider's settings as the web-services side fills them before a run.
inline void Configurar(TNFSeWClass& w, TnfseProvedor provedor, const char* prefixo4 = "",
                       const char* identificador = "Id", const char* quebradeLinha = ";")
{
    // Both callers choose the layout first and only then fetch the writer object to pass in here;
    // keep that order.
    w.Provedor = provedor;
    w.NameSpace = QString::fromLatin1(kNameSpace);
    w.DefTipos = QString::fromLatin1(kDefTipos);
    w.ServicoEnviar = QString::fromLatin1(kServicoEnviar);
    w.Prefixo4 = QString::fromLatin1(prefixo4);
    w.Identificador = QString::fromLatin1(identificador);
    w.QuebradeLinha = QString::fromLatin1(quebradeLinha);
}

// Holds its own strings, so it stays valid after the document and the writer of the run are
// destroyed.
struct TEscrita {
    bool ok = false;
    QString xml;
    QStringList alertas;
    QString id; // InfID.ID after the run
};

// One run through the facade, as the NFS-e list makes it.
inline TEscrita Escrever(TNFSe& n, TNFSeW& w)
{
    // The document must be the one the writer was constructed on, or the id would come from
    // another. GerarXml has to run first, since the XML, the alerts and the id are read as it
    // leaves them.
    TEscrita r;
    r.ok = w.GerarXml();
    r.xml = w.NFSeWClass().Gerador.ArquivoFormatoXML;
    r.alertas = w.NFSeWClass().Gerador.ListaDeAlertas;
    r.id = n.InfID.ID;
    return r;
}

inline TEscrita Escrever(const TCasoGolden& c)
{
    // Declared before the writer, which takes its address, so that the document is destroyed last.
    TNFSe n;
    Preencher(n, c.modelo);
    TNFSeW w(&n);
    w.SetLayOutXML(c.layout);
    Configurar(w.NFSeWClass(), c.provedor, c.prefixo4, c.identificador, c.quebradeLinha);
    return Escrever(n, w);
}

// The alert lines as the golden file holds them, one a line.
inline QByteArray TextoAlertas(const QStringList& alertas)
{
    // Every alert ends with a line feed, the last included: alerts a and b give "a\nb\n", and an
    // empty list gives an empty array.
    QByteArray r;
    for (const QString& a : alertas) r += a.toUtf8() + '\n';
    return r;
}

// xmllint's verdict on each text as a document, all in one run; its complaints go to *saida.
inline bool BemFormados(const QStringList& xmls, QString* saida = nullptr)
{
    // Removes the directory and its files on return, so it has to outlive the xmllint process.
    QTemporaryDir dir;
    QStringList arquivos{QStringLiteral("--noout")};
    for (qsizetype i = 0; i < xmls.size(); ++i) {
        // The index in the name, rps0.xml for the first text, ties a complaint of xmllint to its
        // place in the list.
        const QString arquivo = dir.filePath(QStringLiteral("rps%1.xml").arg(i));
        // Local to each turn, so its destructor flushes and closes the file before xmllint starts.
        QFile f(arquivo);
        if (!f.open(QIODevice::WriteOnly) || f.write(xmls[i].toUtf8()) < 0) return false;
        arquivos << arquivo;
    }
    QProcess p;
    // xmllint reports errors on standard error; merging the channels lets the single readAll below
    // collect them.
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral("xmllint"), arquivos);
    // Also returns false when xmllint could not be started, so a machine without it gets a
    // negative verdict. The limit of 60 seconds covers the whole batch.
    const bool fim = p.waitForFinished(60000);
    if (saida) *saida = QString::fromUtf8(p.readAll());
    // The exit code means something only after a normal exit, hence the three conditions. One
    // malformed text makes it non-zero and fails the entire list.
    return fim && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

} // namespace nfse_fixtures
