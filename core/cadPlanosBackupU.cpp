#include "core/cadPlanosBackupU.h"

#include "core/cadFazerBackupU.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"

namespace {

TLabel* PlanLabel(QWidget* parent, const QString& caption, int left, int top, int width, TAlignment align = taCenter)
{
    auto* l = new TLabel(parent);
    l->SetAutoSize(false);
    l->SetCaption(caption);
    l->SetBounds(left, top, width, 18);
    l->SetAlignment(align);
    return l;
}

} // namespace

TcadPlanosBackupF::TcadPlanosBackupF(QWidget* owner) : TForm(owner)
{
    setObjectName(QStringLiteral("cadPlanosBackupF"));
    SetCaption(QStringLiteral("Planos de Backup"));
    SetClientSize(780, 590);
    SetPosition(poScreenCenter);

    const QString names[3] = {QStringLiteral("POR CONTA"), QStringLiteral("INTERNO"), QStringLiteral("NUVENS")};
    const QString prices[3] = {QStringLiteral("0,00"), QStringLiteral("10,00"), QStringLiteral("20,00")};
    const TColor colours[3] = {CorPorConta, CorInterno, CorNuvens};
    const QString x = QStringLiteral("X");
    const QStringList features[3] = {
        {x, x, x, x, QStringLiteral("XML NAS NUVENS\nAcesso p/ Contablidade baixar"), x},
        {QStringLiteral("1 PENDRIVE GRÁTIS"), QStringLiteral("BACKUP DIÁRIO PENDRIVE"),
         QStringLiteral("BACKUP DIÁRIO REDE INTERNA"), x,
         QStringLiteral("XML NAS NUVENS\nAcesso p/ Contablidade baixar"),
         QStringLiteral("AVISO DIÁRIO SE O BACKUP\nFOI REALIZADO")},
        {QStringLiteral("1 PENDRIVE GRÁTIS"), QStringLiteral("BACKUP DIÁRIO PENDRIVE"),
         QStringLiteral("BACKUP DIÁRIO REDE INTERNA"), QStringLiteral("BACKUP DIÁRIO NUVENS "),
         QStringLiteral("XML NAS NUVENS\nAcesso p/ Contablidade baixar"),
         QStringLiteral("AVISO DIÁRIO SE O BACKUP\nFOI REALIZADO")},
    };
    const QString actions[3] = {QStringLiteral("COMO USAR"), QStringLiteral("TENHO INTERESSE"),
                                QStringLiteral("TENHO INTERESSE")};
    const QStringList notes[3] = {
        {QStringLiteral("Desvantangens:"), QStringLiteral("Sem garantia de que seu backup foi"),
         QStringLiteral("feito."), QStringLiteral("E todas desvantagens da versão"),
         QStringLiteral("\"INTERNO\" ao lado.")},
        {QStringLiteral("Desvantangens:"), QStringLiteral("Existirá o risco dos computadores"),
         QStringLiteral("serem alvos de vírus e todos os"), QStringLiteral("backups serem criptografados."),
         QStringLiteral("Ainda o risco de incêndio ou furto de"), QStringLiteral("computadores e pendrive.")},
        {QStringLiteral("10%") + QStringLiteral("  Desconto"), QStringLiteral("Pagamento"),
         QStringLiteral("somente anual!")},
    };

    for (int c = 0; c < 3; ++c) {
        const int left = 10 + c * 258;
        Shape[c] = new TShape(this);
        Shape[c]->SetName(QStringLiteral("Shape%1").arg(c + 1));
        Shape[c]->SetBounds(left, 10, 240, 90);
        Shape[c]->SetBrushColor(colours[c]);
        Shape[c]->SetPenColor(colours[c]);
        TLabel* title = PlanLabel(this, names[c], left, 20, 240);
        title->Font().SetColor(clWhite);
        title->Font().SetBold(true);
        TLabel* price = PlanLabel(this, QStringLiteral("R$ ") + prices[c] + QStringLiteral(" mensal"), left, 56, 240);
        price->Font().SetColor(clWhite);
        for (int f = 0; f < 6; ++f) {
            const int top = 110 + f * 44;
            auto* line = new TShape(this);
            line->SetBounds(left, top + 40, 240, 1);
            line->SetPenColor(clSilver);
            auto* l = new TLabel(this);
            l->SetAutoSize(false);
            l->SetCaption(features[c][f]);
            l->SetBounds(left, top, 240, 38);
            l->SetAlignment(taCenter);
        }
        shpAcao[c] = new TShape(this);
        shpAcao[c]->SetName(QStringLiteral("shpAcao%1").arg(c + 1));
        shpAcao[c]->SetBounds(left + 20, 380, 200, 36);
        shpAcao[c]->SetBrushColor(colours[c]);
        shpAcao[c]->SetPenColor(colours[c]);
        shpAcao[c]->setMouseTracking(true);
        lblAcao[c] = PlanLabel(this, actions[c], left + 20, 389, 200);
        lblAcao[c]->setObjectName(QStringLiteral("lblAcao%1").arg(c + 1));
        lblAcao[c]->Font().SetColor(clWhite);
        lblAcao[c]->Font().SetBold(true);
        for (int n = 0; n < notes[c].size(); ++n) PlanLabel(this, notes[c][n], left, 426 + n * 18, 240, taLeftJustify);
        shpAcao[c]->OnMouseMove = [this, c](TObject*, TShiftState, int, int) { AcaoMouseMove(c); };
    }

    shpBarra = new TShape(this);
    shpBarra->SetName(QStringLiteral("shpBarra"));
    shpBarra->SetBounds(10, 536, 760, 26);
    shpBarra->SetBrushColor(CorPorConta);
    shpBarra->SetPenColor(CorPorConta);
    shpBarra->setMouseTracking(true);
    lblBarra = PlanLabel(this, QStringLiteral(">>>>>>> Clique aqui caso optar em fazer backup por conta  <<<<<<<"), 10,
                         540, 760);
    lblBarra->setObjectName(QStringLiteral("lblBarra"));
    lblBarra->Font().SetColor(clWhite);
    lblBarra->SetCursor(crHandPoint);
    lblAcao[0]->SetCursor(crHandPoint);

    RadioButton1 = new TRadioButton(this);
    RadioButton1->SetCaption(QStringLiteral("Por Conta"));
    RadioButton1->SetBounds(10, 566, 120, 20);
    RadioButton1->SetChecked(true);
    RadioButton2 = new TRadioButton(this);
    RadioButton2->SetCaption(QStringLiteral("Interno"));
    RadioButton2->SetBounds(140, 566, 120, 20);
    RadioButton3 = new TRadioButton(this);
    RadioButton3->SetCaption(QStringLiteral("Nuvens"));
    RadioButton3->SetBounds(270, 566, 120, 20);
    for (TRadioButton* r : {RadioButton1, RadioButton2, RadioButton3}) r->SetEnabled(false);

    Timer1 = new TTimer(this);
    Timer1->SetInterval(1000);
    Timer1->SetEnabled(false);
    Timer1->OnTimer = [this](TObject* s) { Timer1Timer(s); };

    shpBarra->OnMouseMove = [this](TObject*, TShiftState, int, int) { shpBarraMouseMove(); };
    lblAcao[0]->OnClick = [this](TObject*) { ComoUsar(); };
    shpAcao[0]->OnMouseDown = [this](TObject*, TMouseButton, TShiftState, int, int) { ComoUsar(); };
    lblBarra->OnClick = [this](TObject*) { Close(); };
    shpBarra->OnMouseDown = [this](TObject*, TMouseButton, TShiftState, int, int) { Close(); };
    DoCreate();
}

void TcadPlanosBackupF::AcaoMouseMove(int column)
{
    static const TColor hover[3] = {clRed, TColor(0x308602), TColor(0xA9590A)};
    shpAcao[column]->SetBrushColor(hover[column]);
    Timer1->SetEnabled(true);
}

void TcadPlanosBackupF::shpBarraMouseMove()
{
    shpBarra->SetBrushColor(clRed);
    Timer1->SetEnabled(true);
}

void TcadPlanosBackupF::Timer1Timer(TObject*)
{
    shpAcao[0]->SetBrushColor(CorPorConta);
    shpAcao[1]->SetBrushColor(CorInterno);
    shpAcao[2]->SetBrushColor(CorNuvensDepois);
    shpBarra->SetBrushColor(CorPorConta);
    Timer1->SetEnabled(false);
}

void TcadPlanosBackupF::ComoUsar()
{
    TcadFazerBackupF guide(this);
    guide.ShowModal();
}
