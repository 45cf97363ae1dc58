#pragma once
// "Alterar" of a rental line's drivers, their vehicles and its commission type, without the
// spreading of the driver dialog. Only "&Salvar" writes.

#include "platform/vcl/Forms.h"
#include "services/stays/cadInformaMotoristaRules.h"

class TcadAlterarMotoristaF : public TForm {
public:
    // db: the database; the main data module's when null. The line is (venda, item); each driver
    // list keeps the line's own driver of that list even when no longer an active carrier.
    TcadAlterarMotoristaF(QWidget* owner, TDatabase* db, int venda, int item, int motoristaEntrega,
                          int motoristaRetirada);

    TComboBox* cbMotoristaEntrega;  // "Motorista Entrega"
    TEdit* edtVeiculoEntrega;       // its "Veículo"
    TComboBox* cbMotoristaRetirada; // "Motorista Retirou"
    TEdit* edtVeiculoRetirada;      // its "Veículo"
    TComboBox* cbComissao;          // "Comissão diferenciada"
    TLabel* lblValorComissao;       // "0,00"
    TButton* btnSalvar;             // "&Salvar"

    bool Saved = false;
    int VeiculoEntrega() const { return veicEntrega_; }
    int VeiculoRetirada() const { return veicRetirada_; }

    void MotoristaChange(bool retirada);
    void VeiculoChange(bool retirada);
    void AtualizaValor();
    void btnSalvarClick(TObject* Sender);

private:
    int Codigo(const cadInformaMotoristaRules::TLista& lista, const TComboBox* cb) const;
    void MostraVeiculo(bool retirada, int codigo);

    TDatabase* db_;
    int venda_, item_;
    cadInformaMotoristaRules::TLista entrega_, retirada_;
    std::vector<cadInformaMotoristaRules::TComissaoTipo> tipos_;
    int veicEntrega_ = -1, veicRetirada_ = -1;
    bool quiet_ = false;
};
