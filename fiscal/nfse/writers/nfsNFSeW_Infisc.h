#pragma once
// The note of the Infisc layout (proInfisc, proInfiscv11): the NFS-e itself in the provider's
// NF-e-like vocabulary, a root "NFS-e" with an "infNFSe" group carrying its version. Version 1.00
// (VersaoNFSe ve100) and version 1.1 (any other) each have one ordered field table that one
// routine runs on the generator; the repeated groups (items, expenses, instalments) run their
// table once per entry.

#include "fiscal/nfse/writers/nfsNFSeW.h"

#include <span>

namespace nfse {

class TItemServicoCollectionItem;
class TParcelasCollectionItem;
class TDespesaCollectionItem;

class TNFSeW_Infisc : public TNFSeWClass {
public:
    explicit TNFSeW_Infisc(TNFSeW* owner) : TNFSeWClass(owner) {}
    QString ClassName() const override { return QStringLiteral("TNFSeW_Infisc"); }

    // The ISS base and amount of the items of the last note, as its totals carry them.
    double TotalBaseIss() const { return FBaseIss; }
    double TotalValorIss() const { return FValorIss; }

    // What a row of a field table reads: the note, the writer's sums and the current entry of
    // the repeated group being written (its 1-based position in Posicao).
    struct TContexto {
        const TNFSe& n;
        const TNFSeW_Infisc& w;
        int Posicao = 0;
        const TItemServicoCollectionItem* Item = nullptr;
        const TDespesaCollectionItem* Despesa = nullptr;
        const TParcelasCollectionItem* Parcela = nullptr;
    };
    // One row: an element, or a group when Valor is null ("/tag" closes it). A group whose
    // condition fails is left out whole. Ocorrencia kR is the version's ISS-elements rule.
    static constexpr int kR = -1;
    struct TLinha {
        dfe::TdfeTipoCampo Tipo;
        const char* Tag;
        int Min, Max, Ocorrencia;
        QVariant (*Valor)(const TContexto&);
        bool (*Quando)(const TContexto&) = nullptr;
        const char* Descricao = "";
    };

protected:
    const TMoldura* Moldura() const override;
    void AplicarOpcoes() override;
    void GerarCorpo() override;

private:
    void GerarV100();
    void GerarV11();
    // The rows in order; the alert IDs count from primeiroId.
    void Executar(std::span<const TLinha> linhas, int primeiroId, const TContexto& c);
    void GerarItens(std::span<const TLinha> det, int primeiroId, bool somaSoNaoRetido);

    double FBaseIss = 0;
    double FValorIss = 0;
};

} // namespace nfse
