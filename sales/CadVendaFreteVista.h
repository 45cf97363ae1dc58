#pragma once
// The sale's freight: the page "Dados de Transporte" (the carrier, the vehicle and the volumes,
// columns of the sale's header) and the fiscal block's freight modality with the freight dialog
// over the sale's CAD_FRETE row. What it reads and writes of the header goes through TFreteVenda;
// the freight row only shows what the document holds, and the dialog edits a row of its own.

#include "platform/data/DBTables.h"

#include <QObject>
#include <QString>
#include <QVariant>

#include <functional>

class TButton;
class TControl;
class TDBComboBox;
class TDBEdit;
class TDBLookupComboBox;
namespace SaleDocumentHeader {
struct THeaderChange;
}
namespace CadVendaColeta {
struct TRascunhos;
}

struct TFreteVenda {
    std::function<bool()> EmEdicao;                                      // the sale is being typed
    std::function<QVariant()> Chave;                                     // its NOTA_FISCAL
    std::function<QString(const char* column)> Texto;                    // a header column as text
    std::function<void(const SaleDocumentHeader::THeaderChange&)> Grava; // the header's columns written
    CadVendaColeta::TRascunhos* Rascunhos = nullptr;                     // the document's drafts
};

struct TCadVendaFreteUi {
    // Of the screen's form file.
    TDBComboBox* edtFrete;          // FRETE, "Frete*" of the fiscal block
    TDBComboBox* cbModalidadeFrete; // FRETE, "Modalidade Frete*" of the transport tab
    TButton* btnLancarFrete;        // "Lançar Frete"
    TButton* btnRemoverFrete;       // "Remover Frete"
    // Of the page's form file, loaded beside cbModalidadeFrete.
    TDBLookupComboBox* cbTransportadora; // COD_TRANSPORTADORA
    TButton* btnNovaTransportadora;      // "&Novo"
    TDBEdit* edtVeicPlaca;               // VEIC_PLACA
    TDBEdit* edtVeicAntt;                // VEIC_ANTT
    TDBComboBox* cbVeicUf;               // VEIC_UF
    TDBEdit* edtVolumeQtde;              // VOLUME_QTDE
    TDBEdit* edtVolumeEspecie;           // VOLUME_ESPECIE
    TDBEdit* edtVolumeMarca;             // VOLUME_MARCA
    TDBEdit* edtVolumeNumeracao;         // VOLUME_NUMERACAO
    TDBEdit* edtVolumePesoLiquido;       // VOLUME_PESOLIQUIDO
    TDBEdit* edtVolumePesoBruto;         // VOLUME_PESOBRUTO

    // The page's form file loaded for `owner` (the one its data sources are named on).
    void Monta(QObject* owner);
};

class TCadVendaFreteVista : public QObject, public TCadVendaFreteUi {
public:
    // ui: the four controls of the screen's form file; frete: the sale's CAD_FRETE row, written
    // through the document's drafts; carriers: the carriers' list.
    TCadVendaFreteVista(QObject* owner, TDatabase& db, const TCadVendaFreteUi& ui, TDBDataSet& frete, TQuery& carriers,
                        TFreteVenda venda);

    // The freight buttons by the modality: a modality the fiscal block does not list names no payer.
    void Habilita();
    void Lanca();
    void Remove();
    // A new carrier from the customer registration in return mode.
    void NovaTransportadora();

private:
    void Teclas(TControl* c, const SaleDocumentHeader::THeaderChange& emptied, TControl* next, TControl* back);

    TDatabase& db_;
    TDBDataSet& frete_;
    TQuery& carriers_;
    TFreteVenda venda_;
};
