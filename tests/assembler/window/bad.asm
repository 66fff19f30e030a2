; A source with an error in pass 2.
	processor KC628
	org 0
	goto nowhere
	end
