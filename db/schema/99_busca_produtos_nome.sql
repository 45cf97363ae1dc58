-- Product search: the name the list shows and sorts by (name, size, colour and apartment number,
-- column 4 of the list in catalog/ConsultaPrecoRules.cpp) kept beside the folded texts, so the
-- search sorts these narrow rows and reads the products by key already in order instead of
-- sorting the products' wide rows. The expression below and the program's are one: a change to
-- one is made to the other, and to the MERGE at the end so existing rows follow.
ALTER TABLE PRODUTOS_BUSCA ADD NOME VARCHAR(150);

SET TERM ^ ;

CREATE OR ALTER TRIGGER PRODUTOS_BUSCA_NOME_AIU FOR PRODUTOS ACTIVE AFTER INSERT OR UPDATE POSITION 21
AS
BEGIN
  IF (INSERTING OR OLD.COD_PRODUTO <> NEW.COD_PRODUTO
      OR NEW.NOME_PRODUTO IS DISTINCT FROM OLD.NOME_PRODUTO OR NEW.PROD_TAMANHO IS DISTINCT FROM OLD.PROD_TAMANHO
      OR NEW.PROD_COR IS DISTINCT FROM OLD.PROD_COR OR NEW.PROD_APTO IS DISTINCT FROM OLD.PROD_APTO) THEN
    UPDATE OR INSERT INTO PRODUTOS_BUSCA (COD_PRODUTO, NOME)
    VALUES (NEW.COD_PRODUTO,
            CAST(SUBSTRING(NEW.NOME_PRODUTO || ' ' || COALESCE(NEW.PROD_TAMANHO, '') || ' ' || COALESCE(NEW.PROD_COR, '') || ' ' ||
                           COALESCE(LPAD(CAST(NEW.PROD_APTO AS VARCHAR(11)), 3, '0'), '') FROM 1 FOR 150) AS VARCHAR(150)))
    MATCHING (COD_PRODUTO);
END^

SET TERM ; ^

-- Products that were there before the list's names.
MERGE INTO PRODUTOS_BUSCA x
USING (SELECT COD_PRODUTO,
              CAST(SUBSTRING(NOME_PRODUTO || ' ' || COALESCE(PROD_TAMANHO, '') || ' ' || COALESCE(PROD_COR, '') || ' ' ||
                             COALESCE(LPAD(CAST(PROD_APTO AS VARCHAR(11)), 3, '0'), '') FROM 1 FOR 150) AS VARCHAR(150)) AS NOME
         FROM PRODUTOS) p ON x.COD_PRODUTO = p.COD_PRODUTO
WHEN MATCHED THEN UPDATE SET NOME = p.NOME
WHEN NOT MATCHED THEN INSERT (COD_PRODUTO, BUSCA, NOME) VALUES (p.COD_PRODUTO, udf_BuscaProduto(p.COD_PRODUTO), p.NOME);
