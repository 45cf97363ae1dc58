-- The point of sale's keyboard commands: the station settings they read.

-- "S": the cash drawer key asks for the master password.
ALTER TABLE CAD_ECF ADD ECF_GAVETASENHA VARCHAR(1);
-- "A4": the station prints its documents in A4 (F10 reprints the newest NFC-e that way).
ALTER TABLE CAD_ECF ADD ECF_IMPRIMIR_EM VARCHAR(10);
-- The web address printed at the foot of the point of sale's cancellation receipt.
ALTER TABLE EMPRESA ADD EMP_SITECUPOM VARCHAR(60) DEFAULT 'www.mirav.com.br';
