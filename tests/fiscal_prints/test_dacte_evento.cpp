// The CT-e event print from in-memory events: the bands that print by event type and environment,
// the fixed texts, the service taker, the correction columns and the PDF information.

#include "DacteDocs.h"
#include "fiscal/prints/DACTeEventoRL.h"
#include "fiscal/prints/RvdCTeDACTeRL.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <vector>

namespace dacte_evento_test {

using namespace dfe;
using namespace dacte_docs;

std::string S(const QString& s) { return s.toStdString(); }

// Builds a registered event that passes straight to the print: the caller picks type and
// environment, and everything else is fixed so that the tests can search for exact texts. Tests
// fill detEvento themselves, because its fields depend on the event type.
TEventoCTeItem Evento(TdfeTpEvento tipo, TAmbiente ambiente = TAmbiente::Producao)
{
    TEventoCTeItem item;
    TInfEventoCTe& e = item.infEvento;
    // mid(3) drops the three-character prefix of the CT-e Id and leaves the bare access key, so
    // the event refers to the same document the tests pass as the CT-e.
    e.chCTe = Rodoviario().Id.mid(3);
    e.tpAmb = ambiente;
    e.CNPJ = "11222333000181";
    e.dhEvento = QDateTime(QDate(2026, 12, 18), QTime(8, 5, 0));
    e.tpEvento = tipo;
    e.nSeqEvento = 1;
    // Must follow the assignments of tpEvento and chCTe, since both go into the Id. The closing
    // "001" is nSeqEvento in three digits and has to change with it.
    e.Id = "ID" + e.EventTypeText() + e.chCTe + "001";
    item.retEvento.cStat = 135;
    item.retEvento.xMotivo = "Evento registrado e vinculado a CT-e";
    item.retEvento.nProt = "135260000055555";
    // Forty seconds later than dhEvento, so that a search for 08:05:40 proves that the
    // registration time is printed and not the time of the event.
    item.retEvento.dhRegEvento = QDateTime(QDate(2026, 12, 18), QTime(8, 5, 40));
    return item;
}

// The PDF of the event, with the CT-e unless told otherwise; its text.
struct TImpressao {
    TRvdCTeDACTeRL dacte;
    // Filled by Texto and empty until then; tests read it afterwards to run pdfinfo or pdftoppm on
    // the same file.
    QString pdf;
    // Saves the portrait layout as a PDF in the output folder and returns what pdftotext writes to
    // standard output. With -layout the columns are kept apart by runs of spaces, so a search that
    // spans columns needs simplified() on the result. A repeated nome targets the same path, so
    // read one print before making the next. A null cte prints the event alone.
    QString Texto(TEventoCTeItem& item, TCTe* cte, const QString& nome)
    {
        dacte.Sistema = "Mirav";
        dacte.Usuario = "MARIA";
        pdf = Output() + "/" + nome + ".pdf";
        TfrmCTeDAEventoRL::SavePdf(TfrmCTeDAEventoRLRetrato::Layout(), dacte, item, pdf, cte);
        return Executa("pdftotext", {"-layout", pdf, "-"});
    }
};

TEST(CteEventPrint, ACancellationDescribesItselfAndOnlyHomologationAddsTheNotice)
{
    for (const TAmbiente ambiente : {TAmbiente::Producao, TAmbiente::Homologacao}) {
        SCOPED_TRACE(int(ambiente));
        TCTe cte = Rodoviario();
        TEventoCTeItem item = Evento(teCancelamento, ambiente);
        item.infEvento.detEvento.nProt = "135260000098765";
        item.infEvento.detEvento.xJust = "Frete lancado em duplicidade";
        TImpressao p;
        // Each environment gets its own file name, so both PDFs remain in the output folder after
        // the test.
        const QString texto = p.Texto(item, &cte, ambiente == TAmbiente::Producao ? "producao" : "homologacao");
        // Both sides go through simplified(), which folds line breaks and column padding into
        // single spaces. Without it, a protocol and its date set apart by the layout would not
        // match.
        for (const char* linha :
             {"Não possui valor fiscal, simples representação do Cancelamento indicado abaixo.",
              "CONSULTE A AUTENTICIDADE DO CANCELAMENTO NO SITE DA SEFAZ AUTORIZADORA.", "DESCRIÇÃO",
              "Protocolo do CTe Cancelado: 135260000098765", "Motivo do Cancelamento : Frete lancado em duplicidade",
              "Chave do CTe Cancelado : 35261211222333000181570010000043211123456785", "TOMADOR DO SERVIÇO",
              "135260000055555 18/12/2026 08:05:40", "DATA E HORA DA IMPRESSÃO: ", "Mirav - MARIA"})
            EXPECT_TRUE(texto.simplified().contains(QString::fromUtf8(linha).simplified())) << linha;
        // Comparing two booleans covers both directions in one line: the notice has to appear in
        // homologation and has to be missing in production.
        EXPECT_EQ(texto.contains("AMBIENTE DE HOMOLOGAÇÃO - SEM VALOR FISCAL"), ambiente == TAmbiente::Homologacao);
        EXPECT_FALSE(texto.contains("CORREÇÃO"));
        const QString info = Executa("pdfinfo", {p.pdf});
        // pdfinfo pads its labels with spaces, hence \\s+, and the closing \\n ties the match to
        // the end of the line, so extra text after the number fails. The number 4321 is expected
        // as 000.004.321.
        EXPECT_TRUE(info.contains(QRegularExpression("Title:\\s+DACTE - Conhecimento nº 000.004.321\\n"))) << S(info);
        EXPECT_TRUE(info.contains(QRegularExpression("Keywords:\\s+Número:000.004.321; Data de emissão: 17/12/2026; "
                                                     "Destinatário: JOSE DA SILVA; CNPJ: 52998224725\\n")))
            << S(info);
        // With -singlefile pdftoppm adds only .png to the given name and no page number, which
        // gives exactly the name checked after the loop.
        if (ambiente == TAmbiente::Producao) // the page kept for review
            Executa("pdftoppm", {"-r", "80", "-png", "-singlefile", p.pdf, Output() + "/evento-cte-cancelamento"});
    }
    EXPECT_TRUE(QFileInfo::exists(Output() + "/evento-cte-cancelamento.png"));
}

TEST(CteEventPrint, AnotherEventTypeHasNoConditionsBoxInProduction)
{
    for (const TAmbiente ambiente : {TAmbiente::Producao, TAmbiente::Homologacao}) {
        TCTe cte = Rodoviario();
        TEventoCTeItem item = Evento(teMultiModal, ambiente);
        TImpressao p;
        const QString texto = p.Texto(item, &cte, "outro");
        // The title is searched here as CONDICÕES, while the correction letter test searches for
        // CONDIÇÕES; the two strings are not interchangeable.
        EXPECT_EQ(texto.contains("CONDICÕES DE USO"), ambiente == TAmbiente::Homologacao);
        EXPECT_EQ(texto.contains("AMBIENTE DE HOMOLOGAÇÃO - SEM VALOR FISCAL"), ambiente == TAmbiente::Homologacao);
        EXPECT_FALSE(texto.contains("Art. 58-B")) << "the designed text never prints";
        // This event type leaves the title of the form's design in place, so the correction letter
        // heading is expected although the event is no correction.
        EXPECT_TRUE(texto.contains("CARTA DE CORREÇÃO ELETRÔNICA")) << "the designed title lines";
    }
}

TEST(CteEventPrint, AnEpecAndADisagreementDescribeThemselves)
{
    TEventoCTeItem epec = Evento(teEPEC);
    TDetEventoCTe& d = epec.infEvento.detEvento;
    d.xJust = "Falha de comunicacao com a SEFAZ";
    // The three amounts pin the number format: two decimals, a comma and no thousands separator.
    // 1234.5 is expected as 1234,50, 10288 as 10288,00, and 0.456 is rounded to 0,46.
    d.vICMS = 1234.5;
    d.vTPrest = 10288;
    d.vCarga = 0.456;
    d.UFIni = "SP";
    d.UFFim = "MG";
    TEventoCTeItem desacordo = Evento(tePrestDesacordo);
    // A disagreement carries its text in xObs, not in xJust as the EPEC does, yet it is printed
    // under the heading JUSTIFICATIVA.
    desacordo.infEvento.detEvento.xObs = "Servico nao contratado pelo tomador";
    const struct {
        // Points at the local events above, which must outlive the table; a pointer is used
        // because Texto takes the item by non-const reference.
        TEventoCTeItem* item;
        const char* nome;
        std::vector<const char*> linhas;
    } casos[] = {
        {&epec,
         "epec",
         {"CONSULTE A AUTENTICIDADE DA EPEC NO SITE DA SEFAZ VIRTUAL DE CONTINGÊNCIA DO RS/SP.", "DESCRIÇÃO",
          "Motivo do EPEC : Falha de comunicacao com a SEFAZ", "Valor do ICMS : 1234,50",
          "Valor da Prestação : 10288,00", "Valor da Carga : 0,46", "UF de inicio/fim da prestação: SP / MG"}},
        {&desacordo,
         "desacordo",
         {"PRESTAÇÃO DE SERVIÇO EM DESACORDO", "JUSTIFICATIVA", "Servico nao contratado pelo tomador"}},
    };
    for (const auto& c : casos) {
        TCTe cte = Rodoviario();
        TImpressao p;
        const QString texto = p.Texto(*c.item, &cte, c.nome).simplified();
        for (const char* linha : c.linhas)
            EXPECT_TRUE(texto.contains(QString::fromUtf8(linha).simplified())) << c.nome << ": " << linha;
        EXPECT_FALSE(texto.contains("AMBIENTE DE HOMOLOGAÇÃO")) << c.nome;
    }
}

TEST(CteEventPrint, ACorrectionLetterListsItsCorrectionsUnderTheFixedConditions)
{
    TCTe cte = Rodoviario();
    TEventoCTeItem item = Evento(teCCe);
    // The tuples deduce three const char* each, so both have the same type and can share one
    // initializer list; a QString in only one of them would not compile.
    for (const auto& [grupo, campo, valor] : {std::tuple{"compl", "xObs", "Corrigir o peso para 1.300 kg"},
                                              std::tuple{"ide", "natOp", "PRESTACAO DE SERVICO"}}) {
        // AddItem hands back a reference to the new entry, so the assignments below write into the
        // list itself. Taking it by value would leave the list with blank corrections.
        TInfCorrecao& c = item.infEvento.detEvento.infCorrecao.AddItem();
        c.grupoAlterado = grupo;
        c.campoAlterado = campo;
        c.valorAlterado = valor;
        c.nroItemAlterado = 1;
    }
    TImpressao p;
    const QString texto = p.Texto(item, &cte, "cce");
    // The text is not simplified here, so each searched string must lie within one printed line
    // with single spaces.
    for (const char* linha :
         {"CONDIÇÕES DE USO", "III - a data de emissão ou de saída.", "ITEM", "GRUPO", "CAMPO", "VALOR", "compl",
          "xObs", "Corrigir o peso para 1.300 kg", "natOp", "PRESTACAO DE SERVICO"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(linha))) << linha;
}

TEST(CteEventPrint, TheServiceTakerByModel)
{
    // The same cte is changed step by step, so the order matters. Each later source wins while the
    // earlier ones are still filled: toma4 with a name beats toma, and model 67 takes tomaOS
    // although toma4 keeps its name. Model 58 has no taker and returns false.
    TCTe cte = Rodoviario();
    TParte t;
    cte.ide.toma = TToma::Destinatario; // toma03 names the recipient, toma4 has no name
    ASSERT_TRUE(dacteevento::Tomador(cte, t));
    EXPECT_EQ(S(t.xNome), "JOSE DA SILVA");
    cte.ide.toma = TToma::Remetente;
    ASSERT_TRUE(dacteevento::Tomador(cte, t));
    EXPECT_EQ(S(t.xNome), "REMETENTE SA");
    cte.ide.toma4.xNome = "OUTRO TOMADOR LTDA";
    ASSERT_TRUE(dacteevento::Tomador(cte, t));
    EXPECT_EQ(S(t.xNome), "OUTRO TOMADOR LTDA");
    cte.ide.mod = 67;
    cte.tomaOS.xNome = "CONTRATANTE OS";
    ASSERT_TRUE(dacteevento::Tomador(cte, t));
    EXPECT_EQ(S(t.xNome), "CONTRATANTE OS");
    cte.ide.mod = 58;
    EXPECT_FALSE(dacteevento::Tomador(cte, t));

    // Printed: the recipient in the taker box.
    TCTe impresso = Rodoviario();
    impresso.ide.toma = TToma::Destinatario;
    TEventoCTeItem item = Evento(teCancelamento);
    TImpressao p;
    const QString texto = p.Texto(item, &impresso, "tomador");
    // Starts the text at the taker box, so that a match printed above it does not count.
    const QString tomador = texto.mid(texto.indexOf("TOMADOR DO SERVIÇO"));
    EXPECT_TRUE(tomador.contains("JOSE DA SILVA")) << S(tomador.left(400));
    EXPECT_TRUE(tomador.contains("529.982.247-25"));
    EXPECT_TRUE(tomador.contains("CAMPINAS - SP"));
}

TEST(CteEventPrint, WithoutTheCteOnlyTheEventPrints)
{
    TEventoCTeItem item = Evento(teCancelamento);
    TImpressao p;
    const QString texto = p.Texto(item, nullptr, "sem-cte");
    EXPECT_TRUE(texto.contains("CANCELAMENTO"));
    for (const char* ausente : {"CONHECIMENTO DE TRANSPORTE ELETRÔNICO", "EMITENTE", "TOMADOR DO SERVIÇO"})
        EXPECT_FALSE(texto.contains(QString::fromUtf8(ausente))) << ausente;
    // Only spaces and tabs may stand between label and value. \\s+ would cross the line break and
    // take the next label for a value. The check holds whether the Keywords line is blank or
    // absent.
    EXPECT_FALSE(Executa("pdfinfo", {p.pdf}).contains(QRegularExpression("Keywords:[ \\t]+\\S")));
}

} // namespace dacte_evento_test
