#pragma once
// What the supplier XML import screen (TcadImportaXMLF) hands the document screen when it has
// staged a supplier NF-e in CAD_PRECOMPRA, and what the document screen hands it when it opens it.

#include "platform/rtl/Currency.h"
#include "platform/rtl/DateUtils.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class TcadVendaF;

namespace ImportaItens {

// The NF-e loaded by the import screen, its supplier and its file.
struct TNFe {
    QString Chave; // the access key (its digits are kept)
    QString Serie;
    int Numero = 0;
    rtl::TDateTime Emissao = 0;
    struct TDuplicata {
        rtl::TDateTime Vencimento = 0;
        rtl::Currency Valor{};
    };
    std::vector<TDuplicata> Duplicatas;
    int Fornecedor = -1;        // the supplier found by the XML's CNPJ
    QString Pasta, Arquivo;     // the folder and file name edits
    QString ArquivoSelecionado; // the selected entry of its file list (no file name typed)
    // The import screen's progress bar: shown with its maximum and position, or hidden.
    std::function<void(bool visible, int maximum, int position)> Progresso;
    QDate Hoje;            // the day the purchase takes the note in; none: today
    bool Recusada = false; // out: the import stopped
};

// The import screen's class in the screen registry.
inline const QString kScreen = QStringLiteral("TcadImportaXMLF");

// Set by the document screen just before it opens the import screen.
struct TRequest {
    TcadVendaF* Screen = nullptr;
    QString Chave; // "Importar &Chave": the key's digits; empty for "Importar &XML"
};
TRequest& Request();

} // namespace ImportaItens
