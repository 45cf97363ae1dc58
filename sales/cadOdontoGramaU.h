#pragma once
// "Odontograma": the teeth a treatment line of a dental quote applies to. The teeth the document
// already covers are green; the chosen ones (yellow) are recorded against the line entered through
// "F4 -Continuar" once the line is saved.

#include "platform/vcl/Forms.h"
#include "sales/SaleScreen.h"

#include <QString>

#include <map>
#include <memory>
#include <vector>

class TcadVendaF;

namespace OdontoGramaRules {

// The FDI teeth: 11-18, 21-28, 31-38, 41-48 (permanent) and 51-55, 61-65, 71-75, 81-85 (deciduous),
// in the order the chart records the chosen ones.
std::vector<int> Dentes();
bool Permanente(int dente);
// "Superior Direito", ... for the quadrant digit; empty for no quadrant.
QString Quadrante(int digito);
// The tooth at a position from the midline ("Incisivo Central", ... "Terceiro Molar").
QString NomeDente(int dente);

} // namespace OdontoGramaRules

class TcadOdontoGramaF : public TForm {
public:
    enum TEstado { Livre, Escolhido, Incluso };

    explicit TcadOdontoGramaF(QWidget* owner = nullptr, TcadVendaF* sale = nullptr);

    TButton* btnPermanentes; // "Permanentes"
    TButton* btnDentesLeite; // "Dentes de Leite"
    TButton* btnContinuar;   // "F4 -Continuar"

    // The button "d" + number of each tooth.
    TButton* Dente(int numero) const;
    TEstado Estado(int numero) const;

    void FormShow(TObject* Sender);
    void FormClose(TObject* Sender, TCloseAction& Action);
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void DenteClick(int numero);
    void btnPermanentesClick(TObject* Sender);
    void btnDentesLeiteClick(TObject* Sender);
    void btnContinuarClick(TObject* Sender);

private:
    void Pinta(int numero, TEstado estado);
    void Alterna(bool permanentes);
    std::unique_ptr<ISaleScreen> sale_;
    std::map<int, TButton*> dentes_;
    std::map<int, TEstado> estados_;
    std::vector<QVariant> linhasAntes_; // the document's line keys before "F4 -Continuar"
};

extern TcadOdontoGramaF* cadOdontoGramaF;
