#pragma once
// The lookups the document screen's pickers open with what was typed: the customer, vehicle and
// employee dialogs and the municipality lookup of the fiscal issuing screens, each answering the
// chosen code (-1 for none), its text and the text of its companion edit (a state, a CPF).

#include <QString>

#include <functional>

class TDatabase;

namespace CadVendaBuscas {

struct TEscolha {
    int Code = -1;
    QString Text, Extra;
};
using TBusca = std::function<TEscolha(TDatabase* db, const QString& typed)>;

TEscolha Cliente(TDatabase* db, const QString& typed);
TEscolha Veiculo(TDatabase* db, const QString& typed);
// The drivers, or the sellers, with the CPF.
TEscolha Funcionario(TDatabase* db, const QString& typed, bool vendedores = false);
// The registered municipality lookup with the state; none while it is not registered.
TBusca Municipio();

} // namespace CadVendaBuscas
