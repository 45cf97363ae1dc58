/*
 * Fills the inherited title band with the kiosk term: who is responsible, the declaration, the
 * booking's description and two places to sign. Texts that depend on the booking or the agenda are
 * read in OnPrint, so the object can be built before Open has run.
 */
#include "services/agenda/relReservaQuiosqueU.h"

#include "platform/report/QuickRpt.h"
#include "services/agenda/AgendaPrintsRules.h"

TrelReservaQuiosqueF::TrelReservaQuiosqueF(TDatabase* db)
    : TrelTermoAgenda(db, QStringLiteral("relReservaQuiosqueF"), QStringLiteral("Reserva de Quiosque"), false)
{
    TitleBand1->Height = 560;
    auto* titulo = Label(QStringLiteral("RESERVA DE QUIOSQUE"), 0, 70, 718, true, 14);
    titulo->Height = 24;
    titulo->Alignment = taCenter;
    Label(QString(), 0, 120, 440)->OnPrint = [this](QString& v) {
        v = QStringLiteral("RESPONSÁVEL: ") + Campo("HORARIO_NOME");
    };
    Label(QString(), 450, 120, 268)->OnPrint = [this](QString& v) {
        v = QStringLiteral("MEMBRO: ") + Campo("GRUPOCLI_DESCRICAO");
    };
    double top = 160;
    // Everything further down hangs on the number of lines, 20 units apiece. Ten lines end at 360
    // and put the description at 374 and the signatures at 520; with an eleventh the captions
    // under them would end at 562, past the band's 560.
    for (const QString& line : AgendaPrintsRules::KioskDeclaration()) {
        Label(line, 0, top, 718);
        top += 20;
    }
    auto* descricao = TitleBand1->Add<TQRLabel>(QString());
    descricao->SetBounds(0, top + 14, 718, 60);
    descricao->Font.Size = 10;
    descricao->WordWrap = true;
    descricao->OnPrint = [this](QString& v) { v = Campo("HORARIO_DESCRICAO"); };
    // The name and the date are the agenda's own texts, so they print even when no booking was
    // found.
    Label(QString(), 0, top + 90, 360, true)->OnPrint = [this](QString& v) { v = Profissional; };
    Label(QString(), 380, top + 90, 338)->OnPrint = [this](QString& v) {
        v = QStringLiteral("Reserva p/ Dia: ") + DataTexto;
    };
    const double sign = top + 160;
    auto linha = [this](double left, double t) {
        auto* s = TitleBand1->Add<TQRShape>(QString());
        s->Shape = qrsHorLine;
        s->SetBounds(left, t, 200, 2);
    };
    linha(0, sign);
    linha(240, sign);
    Label(QStringLiteral("Ass. Funcionário"), 0, sign + 4, 200)->Alignment = taCenter;
    Label(QStringLiteral("Ass. Responsável"), 240, sign + 4, 200)->Alignment = taCenter;
    Label(QString(), 480, sign + 4, 238)->OnPrint = [this](QString& v) {
        v = QStringLiteral("Telefone: ") + Campo("HORARIO_TELEFONE");
    };
}
