<?php
/**
 * The order statuses that can send an SMS, the message templates and their
 * placeholders, and Sri Lankan phone numbers. Nothing here talks to
 * WordPress's database or the network.
 *
 * @package PellixorvaneSms
 */

defined( 'ABSPATH' ) || exit;

/**
 * Templates, placeholders and number formatting.
 */
class Pellixorvane_Sms_Templates {

	/**
	 * The order statuses that can trigger an SMS, as WooCommerce names them
	 * (without "wc-"), with their labels.
	 *
	 * @return array<string,string>
	 */
	public static function statuses() {
		return array(
			'pending'    => __( 'Pending', 'pellixorvane-sms' ),
			'failed'     => __( 'Failed', 'pellixorvane-sms' ),
			'processing' => __( 'Processing', 'pellixorvane-sms' ),
			'completed'  => __( 'Completed', 'pellixorvane-sms' ),
			'on-hold'    => __( 'On-Hold', 'pellixorvane-sms' ),
		);
	}

	/**
	 * The placeholders a template may use.
	 *
	 * @return string[]
	 */
	public static function placeholders() {
		return array(
			'{{shop_name}}',
			'{{order_id}}',
			'{{order_amount}}',
			'{{order_status}}',
			'{{first_name}}',
			'{{last_name}}',
			'{{billing_city}}',
			'{{customer_phone}}',
			'{{booking_id}}',
		);
	}

	/**
	 * The message of each status until the shop owner writes their own.
	 *
	 * @return array<string,string>
	 */
	public static function defaults() {
		return array(
			'pending'    => __( 'Hi {{first_name}}, your order #{{order_id}} at {{shop_name}} ({{order_amount}}) is awaiting payment.', 'pellixorvane-sms' ),
			'failed'     => __( 'Hi {{first_name}}, the payment for your order #{{order_id}} at {{shop_name}} failed. Please try again or contact us.', 'pellixorvane-sms' ),
			'processing' => __( 'Hi {{first_name}}, thank you! Your order #{{order_id}} at {{shop_name}} ({{order_amount}}) is being processed.', 'pellixorvane-sms' ),
			'completed'  => __( 'Hi {{first_name}}, your order #{{order_id}} at {{shop_name}} is complete. Thank you for shopping with us!', 'pellixorvane-sms' ),
			'on-hold'    => __( 'Hi {{first_name}}, your order #{{order_id}} at {{shop_name}} is on hold. We will update you soon.', 'pellixorvane-sms' ),
		);
	}

	/**
	 * The template with every known placeholder replaced by its value.
	 * Replaced text is not searched again, so a customer's name that looks
	 * like a placeholder stays as it is. Unknown placeholders stay too.
	 *
	 * @param string               $template The shop owner's template.
	 * @param array<string,string> $values   Values by placeholder name without braces ("order_id").
	 * @return string
	 */
	public static function render( $template, array $values ) {
		$pairs = array();
		foreach ( self::placeholders() as $placeholder ) {
			$name = substr( $placeholder, 2, -2 );
			$pairs[ $placeholder ] = isset( $values[ $name ] ) ? (string) $values[ $name ] : '';
		}
		return strtr( (string) $template, $pairs );
	}

	/**
	 * A billing phone number as the gateway takes it ("07XXXXXXXX"), or null
	 * when it is not a Sri Lankan mobile number. Accepts the local form, the
	 * "+94" and "0094" forms (also with the trunk "0" kept, "+94 (0)77 ...")
	 * and the nine digits alone, with spaces, dashes, dots or brackets.
	 *
	 * @param string $phone The number as the customer typed it.
	 * @return string|null
	 */
	public static function format_phone( $phone ) {
		$phone = trim( (string) $phone );
		if ( '' === $phone || preg_match( '/[^0-9+\s\-().]/', $phone ) ) {
			return null;
		}
		$plus   = '+' === $phone[0];
		$digits = preg_replace( '/\D/', '', $phone );
		if ( $plus ) {
			if ( 0 !== strpos( $digits, '94' ) ) {
				return null;
			}
			$digits = substr( $digits, 2 );
		} elseif ( 0 === strpos( $digits, '0094' ) ) {
			$digits = substr( $digits, 4 );
		} elseif ( 11 === strlen( $digits ) && 0 === strpos( $digits, '94' ) ) {
			$digits = substr( $digits, 2 );
		}
		// The trunk "0", also written after the country code: +94 (0)77 ...
		if ( 10 === strlen( $digits ) && '0' === $digits[0] ) {
			$digits = substr( $digits, 1 );
		}
		return preg_match( '/^7\d{8}$/', $digits ) ? '0' . $digits : null;
	}
}
