#pragma once
// The header's access key of an electronic document ("Chave de Acesso"): offered only for the
// models that carry one, proposed from the supplier as the edit is entered, checked as it is left
// (a key already registered for another document is refused) and applied to the header.

#include <QObject>
#include <QString>
#include <QVariant>

#include <functional>

class TControl;
class TDatabase;
class TDBComboBox;
class TDBEdit;
class TLabel;

struct TChaveVenda {
    std::function<bool()> EmEdicao;                 // the sale is being typed
    std::function<bool()> Nova;                     // a new sale
    std::function<QVariant()> Nota;                 // its NOTA_FISCAL
    std::function<QString()> Atual;                 // its NOTA_CHAVE_NFE
    std::function<void(const QString& key)> Grava;  // NOTA_CHAVE_NFE written (an empty key empties it)
    std::function<QString()> Proposta;              // the key proposed for the supplier
    std::function<void(const QString& key)> Aplica; // the valid key's data into the header
};

struct TCadVendaChaveUi {
    TLabel* lblChave;       // access key
    TDBEdit* edtChave;      // NOTA_CHAVE_NFE
    TDBComboBox* edtModelo; // NOTA_MODELO
    TControl* refused;      // the focus after a key already registered
    TDBEdit* next;          // the focus after a key applied
};

class TCadVendaChaveVista : public QObject, public TCadVendaChaveUi {
public:
    TCadVendaChaveVista(QObject* owner, TDatabase& db, const TCadVendaChaveUi& ui, TChaveVenda venda);

    void Entra();
    void Sai();
    // The key's controls by the model; a model without a key clears the typed one.
    void ModeloSai();

private:
    TDatabase& db_;
    TChaveVenda venda_;
};
