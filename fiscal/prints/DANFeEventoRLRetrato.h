#pragma once
// The A4 portrait NF-e event print: the header on every page, the document's key box, the event
// and its registration, the justification, the emitter and recipient when the document is given,
// the conditions box, the correction text on the last page and the footer.

#include "fiscal/prints/DANFeEventoRL.h"
#include "fiscal/prints/DFeEventoBands.h"

namespace nfe {
class TEndereco;
}

namespace dfe {

class TfrlDANFeEventoRLRetrato : public TDFeEventoRetrato<TfrlDANFeEventoRL, TfrlDANFeEventoRLRetrato> {
public:
    TfrlDANFeEventoRLRetrato();
    ~TfrlDANFeEventoRLRetrato() override;

private:
    void BuildBands();
    void RLEventoBeforePrint();
    void ApplyFonts();
    void ChooseBands(int tipo);
    void PlaceWatermark(int tipo);
    void FillHeader();
    void FillKeyAndEvent();
    void FillParty(const QString& prefixo, const QString& nome, const QString& cnpjCpf, const QString& ie,
                   const nfe::TEndereco& endereco);
    void FillEventTexts(int tipo);
    void FillFooter();

    bool filled_ = false;
};

} // namespace dfe
