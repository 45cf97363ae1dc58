/*
 * Shows a dental chart on which teeth are picked for one line of a sale. Teeth go by two-digit
 * numbers, quadrant in the tens and position from the midline in the units, and this number links
 * the button in dentes_ to the state in estados_. Pinta changes a state together with its colour.
 * FormShow marks the teeth the sale already has, clicks move the others between free and chosen,
 * and closing the form passes the chosen ones to FinishChart along with the value
 * btnContinuarClick got from EnterChartLine.
 */
#include "sales/cadOdontoGramaU.h"

#include "platform/data/DBTables.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "sales/SaleScreen.h"

#include <algorithm>

TcadOdontoGramaF* cadOdontoGramaF = nullptr;

namespace OdontoGramaRules {

// The 52 numbers in the order of the chart, row by row: 18 to 11, 21 to 28, 48 to 41, 31 to 38,
// then the milk teeth 55 to 51, 61 to 65, 85 to 81 and 71 to 75. FormClose hands on the chosen
// teeth in this order.
std::vector<int> Dentes()
{
    std::vector<int> out;
    auto run = [&](int quadrant, int count, bool down) {
        for (int i = 0; i < count; ++i) out.push_back(quadrant * 10 + (down ? count - i : i + 1));
    };
    run(1, 8, true);
    run(2, 8, false);
    run(4, 8, true);
    run(3, 8, false);
    run(5, 5, true);
    run(6, 5, false);
    run(8, 5, true);
    run(7, 5, false);
    return out;
}

// Quadrants 1 to 4 are permanent and 5 to 8 milk teeth, so 48 is permanent and 51 is not. Whether
// the tooth exists is not checked here; NomeDente tests the position.
bool Permanente(int dente) { return dente < 50; }

QString Quadrante(int digito)
{
    switch (digito) {
    case 1:
    case 5: return QStringLiteral("Superior Direito");
    case 2:
    case 6: return QStringLiteral("Superior Esquerdo");
    case 3:
    case 7: return QStringLiteral("Inferior Esquerdo");
    case 4:
    case 8: return QStringLiteral("Inferior Direito");
    default: return QString();
    }
}

// The same position can have different names in the two sets: 14 reads index 3, Primeiro
// Pré-Molar, while 54 reads index 3 of the shorter table, Primeiro Molar. Positions outside the
// table, as in 10, 19 or 56, give an empty string.
QString NomeDente(int dente)
{
    static const char* const permanent[] = {"Incisivo Central",   "Incisivo Lateral",  "Canino",
                                            "Primeiro Pré-Molar", "Segundo Pré-Molar", "Primeiro Molar",
                                            "Segundo Molar",      "Terceiro Molar"};
    static const char* const deciduous[] = {"Incisivo Central", "Incisivo Lateral", "Canino", "Primeiro Molar",
                                            "Segundo Molar"};
    const int position = dente % 10;
    if (Permanente(dente))
        return position >= 1 && position <= 8 ? QString::fromUtf8(permanent[position - 1]) : QString();
    return position >= 1 && position <= 5 ? QString::fromUtf8(deciduous[position - 1]) : QString();
}

} // namespace OdontoGramaRules

namespace {

namespace OR = OdontoGramaRules;

// The colour is packed with red in the lowest byte: red 87, green 140, blue 187.
const TColor kOdoSteelBlue = TColor(87 | (140 << 8) | (187 << 16));

TColor OdoColour(TcadOdontoGramaF::TEstado e)
{
    switch (e) {
    case TcadOdontoGramaF::Escolhido: return clYellow;
    case TcadOdontoGramaF::Incluso: return clGreen;
    default: return kOdoSteelBlue;
    }
}

TLabel* OdoLabel(QWidget* parent, const QString& text, int x, int y, int w)
{
    auto* l = new TLabel(parent);
    l->SetCaption(text);
    l->SetBounds(x, y, w, 18);
    return l;
}

} // namespace

TcadOdontoGramaF::TcadOdontoGramaF(QWidget* owner, TcadVendaF* sale) : TForm(owner), sale_(SaleScreen::Of(sale))
{
    setObjectName(QStringLiteral("cadOdontoGramaF"));
    SetCaption(QStringLiteral("Odontograma"));
    SetClientSize(900, 560);
    SetPosition(poScreenCenter);
    SetKeyPreview(true);
    // The two arches: right quadrants on the left of the chart, as the dentist faces the patient.
    auto arch = [this](const QString& title, int top, int count, int upperRight, int upperLeft, int lowerRight,
                       int lowerLeft) {
        OdoLabel(this, title, 12, top, 400);
        auto row = [&](int right, int left, int y) {
            for (int i = 0; i < count; ++i) {
                // Both halves of a row are built in one pass. In the upper permanent row, i = 0
                // gives 18 and 21, and i = 7 gives 11 and 28.
                const int numbers[] = {right * 10 + count - i, left * 10 + i + 1};
                // The second half is moved 16 further, which opens a gap at the midline: 11 ends
                // at 376 + 48 = 424 and 21 starts at 444, while neighbours are 4 apart.
                const int xs[] = {12 + i * 52, 12 + (count + i) * 52 + 16};
                for (int k = 0; k < 2; ++k) {
                    auto* b = new TButton(this);
                    b->SetName(QStringLiteral("d%1").arg(numbers[k]));
                    b->SetCaption(QString::number(numbers[k]));
                    b->SetBounds(xs[k], y, 48, 40);
                    // The number is copied for the handler, since the array is gone once the loop
                    // step ends.
                    const int n = numbers[k];
                    b->OnClick = [this, n](TObject*) { DenteClick(n); };
                    dentes_[n] = b;
                }
            }
        };
        row(upperRight, upperLeft, top + 22);
        row(lowerRight, lowerLeft, top + 66);
    };
    arch(QStringLiteral("Dentes Permanentes"), 8, 8, 1, 2, 4, 3);
    arch(QStringLiteral("Dentes Deciduos (Dentes de leite)"), 130, 5, 5, 6, 8, 7);

    // The reference tables and the colour legend.
    OdoLabel(this, QStringLiteral("Tabela de Código de dentes"), 12, 250, 300);
    // Quadrant 1 serves for all permanent ones, as the name depends on the position only: p = 3
    // gives "3 - Canino".
    for (int p = 1; p <= 8; ++p)
        OdoLabel(this, QStringLiteral("%1 - %2").arg(p).arg(OR::NomeDente(10 + p)), 12, 250 + 20 * p, 220);
    for (int q = 1; q <= 8; ++q)
        OdoLabel(
            this,
            QStringLiteral("%1 - %2%3").arg(q).arg(OR::Quadrante(q), q > 4 ? QStringLiteral(" (leite)") : QString()),
            250, 250 + 20 * q, 240);
    OdoLabel(this, QStringLiteral("Legenda de cores"), 520, 250, 200);
    const struct {
        TEstado state;
        const char* text;
    } legend[] = {{Livre, "Não Selecionado"}, {Escolhido, "Selecionado"}, {Incluso, "Incluso no orçamento"}};
    for (int i = 0; i < 3; ++i) {
        auto* swatch = new TPanel(this);
        swatch->SetBounds(520, 276 + 28 * i, 22, 22);
        swatch->SetColor(OdoColour(legend[i].state));
        OdoLabel(this, QString::fromUtf8(legend[i].text), 550, 278 + 28 * i, 200);
    }

    OdoLabel(this, QStringLiteral(" Marcar/Desmarcar Todos  "), 12, 470, 220);
    btnPermanentes = new TButton(this);
    btnPermanentes->SetName(QStringLiteral("btnPermanentes"));
    btnPermanentes->SetCaption(QStringLiteral("Permanentes"));
    btnPermanentes->SetBounds(12, 492, 130, 40);
    btnDentesLeite = new TButton(this);
    btnDentesLeite->SetName(QStringLiteral("btnDentesLeite"));
    btnDentesLeite->SetCaption(QStringLiteral("Dentes de Leite"));
    btnDentesLeite->SetBounds(150, 492, 130, 40);
    btnContinuar = new TButton(this);
    btnContinuar->SetName(QStringLiteral("btnContinuar"));
    btnContinuar->SetCaption(QStringLiteral("F4 -Continuar"));
    btnContinuar->SetBounds(740, 492, 140, 40);
    // Needs the buttons in place, because Pinta skips a number that has none.
    for (const int n : OR::Dentes()) Pinta(n, Livre);

    OnShow = [this](TObject* s) { FormShow(s); };
    OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };
    OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { FormKeyDown(s, k, sh); };
    btnPermanentes->OnClick = [this](TObject* s) { btnPermanentesClick(s); };
    btnDentesLeite->OnClick = [this](TObject* s) { btnDentesLeiteClick(s); };
    btnContinuar->OnClick = [this](TObject* s) { btnContinuarClick(s); };
    DoCreate();
}

TButton* TcadOdontoGramaF::Dente(int numero) const
{
    const auto it = dentes_.find(numero);
    return it == dentes_.end() ? nullptr : it->second;
}

TcadOdontoGramaF::TEstado TcadOdontoGramaF::Estado(int numero) const
{
    const auto it = estados_.find(numero);
    return it == estados_.end() ? Livre : it->second;
}

// A number without a button is ignored, so estados_ holds only teeth that are on the chart, even
// if the sale names others.
void TcadOdontoGramaF::Pinta(int numero, TEstado estado)
{
    TButton* b = Dente(numero);
    if (!b) return;
    estados_[numero] = estado;
    b->SetColor(OdoColour(estado));
}

void TcadOdontoGramaF::FormShow(TObject*)
{
    if (!sale_) return;
    // A tooth the sale already has becomes Incluso whatever it was before, and its hint takes the
    // service text when there is one.
    for (const auto& [n, servico] : sale_->ChartedTeeth()) {
        Pinta(n, Incluso);
        if (TButton* b = Dente(n); b && !servico.isEmpty()) b->SetHint(servico);
    }
}

void TcadOdontoGramaF::DenteClick(int numero)
{
    switch (Estado(numero)) {
    case Incluso:
        MessageDlg(QStringLiteral("Este dente já está incluso no orçamento!"), mtInformation, {mbOK},
                   QStringLiteral("ATENÇÃO"));
        break;
    case Escolhido: Pinta(numero, Livre); break;
    default: Pinta(numero, Escolhido); break;
    }
}

void TcadOdontoGramaF::Alterna(bool permanentes)
{
    for (const int n : OR::Dentes()) {
        if (OR::Permanente(n) != permanentes || Estado(n) == Incluso) continue;
        // Each tooth is flipped by itself, not set to a common value: with 11 chosen and 12 free,
        // btnPermanentes leaves 11 free and 12 chosen.
        Pinta(n, Estado(n) == Escolhido ? Livre : Escolhido);
    }
}

void TcadOdontoGramaF::btnPermanentesClick(TObject*) { Alterna(true); }
void TcadOdontoGramaF::btnDentesLeiteClick(TObject*) { Alterna(false); }

void TcadOdontoGramaF::FormKeyDown(TObject*, Word& Key, TShiftState Shift)
{
    if (Key == VK_F4 && !Shift.Contains(ssAlt)) {
        Key = 0;
        btnContinuar->Click();
    }
}

void TcadOdontoGramaF::btnContinuarClick(TObject*)
{
    if (!sale_) return;
    // Must be stored before Close, which leads to FormClose, where the value is needed.
    linhasAntes_ = sale_->EnterChartLine();
    Close();
}

// Closing by other means than btnContinuarClick also comes through here; with no tooth chosen the
// list passed on is empty.
void TcadOdontoGramaF::FormClose(TObject*, TCloseAction&)
{
    if (!sale_) return;
    // Only a line saved by the entry gets the chosen teeth.
    std::vector<int> chosen;
    for (const int n : OR::Dentes())
        if (Estado(n) == Escolhido) chosen.push_back(n);
    sale_->FinishChart(linhasAntes_, chosen);
}
