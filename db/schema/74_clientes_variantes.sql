-- The customer screen's CNPJ web lookup, fingerprints and installation variants.

-- The CNPJ query service: its https address, followed by the 14 digits; empty keeps "&Importar" off.
ALTER TABLE CONFIGURACOES ADD CNPJ_CONSULTA_ENDERECO VARCHAR(200);

-- The installation variants of the customer screen. An empty value switches its variant off
-- (an empty word would be found in every trade name); a fresh installation has them all empty.
-- Club: a word of the company's trade name (case-sensitive).
ALTER TABLE CONFIGURACOES ADD VARIANTE_CLUBE VARCHAR(60);
-- Photo folder: the company's whole line of business.
ALTER TABLE CONFIGURACOES ADD VARIANTE_PASTA_FOTOS VARCHAR(60);
-- Starting limit of 1: a word of the trade name.
ALTER TABLE CONFIGURACOES ADD VARIANTE_LIMITE VARCHAR(60);
-- Home city: the company's whole city, and the state and municipality its new customers get.
ALTER TABLE CONFIGURACOES ADD VARIANTE_CIDADE VARCHAR(60);
ALTER TABLE CONFIGURACOES ADD VARIANTE_CIDADE_ESTADO VARCHAR(50);
ALTER TABLE CONFIGURACOES ADD VARIANTE_CIDADE_IBGE VARCHAR(50);
-- Card credit: a word of the trade name.
ALTER TABLE CONFIGURACOES ADD VARIANTE_CARTAO VARCHAR(60);
-- The club's access device on the network (port 3000).
ALTER TABLE CONFIGURACOES ADD CATRACA_ENDERECO VARCHAR(100);

-- The club entrance hears of every change of the access device's hand-over through "CATRACA".
SET TERM ^ ;

CREATE OR ALTER TRIGGER CONFIGURACOES_AU_CATRACA FOR CONFIGURACOES ACTIVE AFTER UPDATE POSITION 0
AS
BEGIN
  IF (NEW.CATRACA IS DISTINCT FROM OLD.CATRACA) THEN POST_EVENT 'CATRACA';
END^

SET TERM ; ^
