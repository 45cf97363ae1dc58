/*
 * Fills the inherited title band with a hire contract, from the parties' data down through the
 * clauses to the signatures. Fixed wording is set while building; booking fields, agenda texts and
 * the value are read in OnPrint, after Open has found the row. The clauses are stacked in a loop,
 * and the signatures take their place from where it ends.
 */
#include "services/agenda/relReservaSalaoU.h"

#include "core/Funcoes/FuncoesU.h"
#include "platform/data/DBTables.h"
#include "platform/report/QuickRpt.h"
#include "services/agenda/AgendaPrintsRules.h"

namespace P = AgendaPrintsRules;

TrelReservaSalaoF::TrelReservaSalaoF(TDatabase* db)
    : TrelTermoAgenda(db, QStringLiteral("relReservaSalaoF"), QStringLiteral("Cessão de Dependência"), true)
{
    // Without a database the name stays empty. The label reads the member at print time, so a
    // value assigned after creation is the one printed.
    if (db_) Contratada = db_->QueryValue(QStringLiteral("SELECT FIRST 1 PARECER FROM CONFIGURACOES")).toString();
    TitleBand1->Height = 1040;
    auto* titulo = Label(QStringLiteral("CESSÃO DE DEPENDÊNCIA"), 0, 70, 718, true, 14);
    titulo->Height = 24;
    titulo->Alignment = taCenter;
    Label(QString(), 0, 110, 440)->OnPrint = [this](QString& v) {
        v = QStringLiteral("CONTRATANTE: ") + Campo("HORARIO_NOME");
    };
    Label(QString(), 450, 110, 268)->OnPrint = [this](QString& v) {
        v = QStringLiteral("MEMBRO: ") + Campo("GRUPOCLI_DESCRICAO");
    };
    Label(QString(), 0, 130, 440)->OnPrint = [this](QString& v) {
        v = QStringLiteral("TELEFONE: ") + Campo("HORARIO_TELEFONE");
    };
    Label(QString(), 0, 150, 718)->OnPrint = [this](QString& v) { v = QStringLiteral("CONTRATADA: ") + Contratada; };
    Label(QString(), 0, 170, 718)->OnPrint = [this](QString& v) {
        v = P::HallAddress(Campo("ENDERECO_RESIDENCIAL"), Campo("NR_RESIDENCIAL"));
    };
    Label(QString(), 0, 190, 440)->OnPrint = [this](QString& v) {
        v = P::HallNeighbourhood(Campo("BAIRRO_NOME"), Campo("BAIRRO_RESIDENCIAL"));
    };
    Label(QString(), 450, 190, 268)->OnPrint = [this](QString& v) {
        v = QStringLiteral("CPF: ") + FuncoesU::FormatCpf(Campo("CPF_CNPJ"));
    };
    Label(P::HallOpening(), 0, 222, 718);
    Label(QString(), 0, 240, 718)->OnPrint = [this](QString& v) {
        rtl::TDateTime dia = 0;
        // An agenda text that does not parse as a date leaves the sentence without its day,
        // instead of printing the zero date.
        v = QStringLiteral("CONTRATANTE as dependências deste clube no dia ") +
            (rtl::TryStrToDate(DataTexto, dia) ? P::HallDateText(dia) : QString());
    };
    Label(QString(), 0, 258, 718)->OnPrint = [this](QString& v) {
        QString inicio;
        // The hour needs its own mask, so it is read from the field and not through Campo, with
        // the same closed and empty checks plus one for null; otherwise the hour stays blank.
        if (qryTermo->Active() && !qryTermo->IsEmpty() && !qryTermo->FieldByName("HORARIO_INICIO")->IsNull())
            inicio =
                rtl::FormatDateTime(QStringLiteral("hh:nn"), qryTermo->FieldByName("HORARIO_INICIO")->AsDateTime());
        v = QStringLiteral("Salão de Festas, a partir das ") + inicio +
            QStringLiteral("min, para o seguinte evento e convidados abaixo relacionado.");
    };
    auto* evento = TitleBand1->Add<TQRLabel>(QString());
    evento->SetBounds(0, 284, 718, 90);
    evento->Font.Size = 10;
    evento->WordWrap = true;
    evento->OnPrint = [this](QString& v) { v = QStringLiteral("Evento/Convidados:") + Campo("HORARIO_DESCRICAO"); };

    double top = 384;
    // Clauses take 60 units apiece from 384. Nine of them put the signature lines at 984 and the
    // end of their captions at 1006; a tenth would reach 1066, past the band's 1040.
    for (const P::TClause& c : P::HallClauses()) {
        Label(c.Title, 0, top, 130, true);
        auto* texto = TitleBand1->Add<TQRLabel>(QString(), c.Text);
        texto->SetBounds(132, top, 586, 54);
        texto->Font.Size = 10;
        texto->WordWrap = true;
        // The third clause is told by its address, so HallClauses has to hand out the same list on
        // each call. Its text starts at 504 and the value goes over that same box at 522, in
        // figures and then in words.
        if (&c == &P::HallClauses()[2]) {
            Label(QString(), 132, top + 18, 160, true)->OnPrint = [this](QString& v) { v = P::HallValue(Valor); };
            Label(QString(), 294, top + 18, 424)->OnPrint = [this](QString& v) { v = P::HallValueInWords(Valor); };
        }
        top += 60;
    }
    const double sign = top + 60;
    auto linha = [this](double left, double t) {
        auto* s = TitleBand1->Add<TQRShape>(QString());
        s->Shape = qrsHorLine;
        s->SetBounds(left, t, 260, 2);
    };
    linha(20, sign);
    linha(420, sign);
    Label(QStringLiteral("Ass. CONTRATANTE"), 20, sign + 4, 260)->Alignment = taCenter;
    Label(QStringLiteral("Ass. CONTRATADA"), 420, sign + 4, 260)->Alignment = taCenter;
}
